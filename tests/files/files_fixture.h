#pragma once
// A clean buffer and settings for each file test, a temporary directory, and
// message boxes answered from a script and recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "buffer/data_buffer.h"
#include "inputs/message_box.h"
#include "platform/cp437.h"
#include "settings/programmer_settings.h"
#include "support/temp_dir.h"
#include "tv/commands.h"

namespace vk::test {

struct ShownBox {
  std::string text;  // UTF-8
  std::uint16_t options;
};

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { UseBanks(2); }
  void TearDown() override { SetMessageBoxHandler(nullptr); }

  void UseBanks(int banks) {
    InitProgrammerSettings(AllocateDataBuffer(banks));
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

  // Every buffer byte equal to the model.
  static void ExpectBuffer(const std::vector<std::uint8_t>& model) {
    for (std::uint32_t a = 0; a < model.size(); ++a) {
      if (ReadBufferByte(a) != model[a]) {
        ADD_FAILURE() << "buffer byte at 0x" << std::hex << a << " is 0x" << int{ReadBufferByte(a)} << ", expected 0x"
                      << int{model[a]};
        return;
      }
    }
  }

  static std::vector<std::uint8_t> FreshModel() {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(settings.bufferEnd) + 1, 0xFF);
  }

  TempDir dir;
  std::vector<ShownBox> boxes;
  std::deque<std::uint16_t> answers;
};

}  // namespace vk::test
