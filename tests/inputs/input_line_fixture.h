#pragma once
// A dialog with range-checked lines and an "O~K~" default button on the
// headless screen; message boxes are answered by a recorder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "inputs/message_box.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace vk::test {

struct InputLineFixture : ::testing::Test {
  tv::HeadlessDriver driver;
  tv::Program app{driver};
  std::unique_ptr<tv::Dialog> dialog;
  std::vector<std::string> messages;
  std::vector<std::uint16_t> boxOptions;

  void SetUp() override {
    app.Init();
    SetMessageBoxHandler([this](const std::string& text, std::uint16_t options) {
      messages.push_back(text);
      boxOptions.push_back(options);
      return tv::cmOK;
    });
    NewDialog();
  }
  void TearDown() override {
    EXPECT_FALSE(driver.ChecksLeft()) << "a scripted check was never reached";
    SetMessageBoxHandler(nullptr);
  }

  void NewDialog() {
    dialog = std::make_unique<tv::Dialog>(tv::Rect(10, 5, 50, 15), "Test");
    messages.clear();
    boxOptions.clear();
  }
  template <class Line, class... Args>
  Line* AddLine(int row, Args&&... args) {
    return dialog->Add<Line>(tv::Rect(2, row, 12, row + 1), std::forward<Args>(args)...);
  }
  void AddOk() { dialog->Add<tv::Button>(tv::Rect(20, 7, 30, 9), "O~K~", tv::cmOK, tv::bfDefault); }

  // Replaces the focused line's selected text with typed, presses Enter and,
  // when the dialog stays open, leaves it with Esc. Returns the end command.
  std::uint16_t TypeAndEnter(const std::string& typed) {
    driver.Key(tv::kbBack);
    driver.Type(typed);
    driver.Key(tv::kbEnter);
    driver.Key(tv::kbEsc);
    return app.ExecView(dialog.get());
  }
};

}  // namespace vk::test
