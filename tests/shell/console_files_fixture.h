#pragma once
// The file fixture for the console's load and save commands: message boxes
// answered from a script and recorded; with the console's screen for the
// commands that run their dialogs.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "files/files_fixture.h"
#include "inputs/message_box.h"
#include "platform/cp437.h"
#include "tv/commands.h"
#include "tv/headless_driver.h"
#include "tv/program.h"

namespace vk::test {

struct ShownBox {
  std::string text;  // UTF-8
  std::uint16_t options;
};

class ConsoleFilesTest : public FilesTest {
 protected:
  void SetUp() override { UseBanks(2); }
  void TearDown() override { SetMessageBoxHandler(nullptr); }

  void UseBanks(int banks) {
    FilesTest::UseBanks(banks);
    boxes.clear();
    SetMessageBoxHandler([this](const std::string& text, std::uint16_t options) {
      boxes.push_back({platform::Utf8(text), options});
      if (answers.empty()) return tv::cmOK;
      const std::uint16_t answer = answers.front();
      answers.pop_front();
      return answer;
    });
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes) texts.push_back(box.text);
    return texts;
  }

  std::vector<ShownBox> boxes;
  std::deque<std::uint16_t> answers;
};

// A program on the headless driver as well; a scripted check that was never
// reached fails the test.
class ConsoleScreenFilesTest : public ConsoleFilesTest {
 protected:
  void SetUp() override {
    ConsoleFilesTest::SetUp();
    app.Init();
  }
  void TearDown() override {
    EXPECT_FALSE(driver.ChecksLeft()) << "a scripted check was never reached";
    ConsoleFilesTest::TearDown();
  }

  mutable tv::HeadlessDriver driver;
  tv::Program app{driver};
};

}  // namespace vk::test
