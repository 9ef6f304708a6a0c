#pragma once
// The EPROM-mode screen the buffer dialogs run over: a two-bank buffer, the
// buffer view in the desktop, and message boxes answered and recorded.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "buffer/data_buffer.h"
#include "inputs/message_box.h"
#include "settings/console/programmer_settings.h"
#include "tv/desktop.h"
#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/program.h"
#include "types/console/program_state.h"
#include "types/type_list.h"
#include "views/buffer_view.h"

namespace vk::test {

// Keeps every screen the program showed, to see texts that a later drawing
// replaced.
class ShownScreensDriver : public tv::HeadlessDriver {
 public:
  void Flush() override {
    tv::HeadlessDriver::Flush();
    shown.push_back(Screen().Dump());
  }
  std::vector<std::string> shown;
};

class BufferDialogTest : public ::testing::Test {
 protected:
  static constexpr std::int32_t kEnd = 0x1FFFF;

  void SetUp() override {
    ResetProgramState(2);
    app.Init();
    app.GetDesktop()->Insert(new BufferView(tv::Rect(0, 0, 80, 23), position));
    SetMessageBoxHandler([this](const std::string& text, std::uint16_t options) {
      messages.emplace_back(text, options);
      return tv::cmOK;
    });
  }
  void TearDown() override {
    EXPECT_FALSE(driver.ChecksLeft()) << "a scripted check was never reached";
    SetMessageBoxHandler(nullptr);
  }

  // Tab to each of the next fields and type its text over the selected one.
  void Fill(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      driver.Key(tv::kbTab);
      driver.Type(text);
    }
  }
  std::string Text(int x, int y, int n) const { return driver.Screen().Text(y, x, x + n); }
  // The buffer view's first data line, screen row 4: address and hex bytes.
  std::string FirstBufferLine() const { return Text(2, 4, 55); }

  // The buffer view's position; declared before the program, which owns the view.
  BufferPosition position;
  mutable ShownScreensDriver driver;
  tv::Program app{driver};
  std::vector<std::pair<std::string, std::uint16_t>> messages;
};

}  // namespace vk::test
