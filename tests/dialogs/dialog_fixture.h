#pragma once
// The headless screen, a temp directory as the working directory of the
// dialogs, fresh settings and a recorder that answers message boxes.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <ctime>
#include <string>
#include <vector>

#include "inputs/message_box.h"
#include "platform/cp437.h"
#include "settings/console/programmer_settings.h"
#include "support/temp_dir.h"
#include "tv/headless_driver.h"
#include "tv/history.h"
#include "tv/keys.h"
#include "tv/program.h"
#include "types/console/program_state.h"

namespace vk::test {

// A moment in local time, as the file list shows it.
inline std::time_t LocalTime(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

struct DialogFixture : ::testing::Test {
  tv::HeadlessDriver driver;
  tv::Program app{driver};
  TempDir tmp;
  std::vector<std::string> messages;  // UTF-8
  std::vector<std::uint16_t> boxOptions;

  void SetUp() override {
    app.Init();
    tv::HistoryClear();
    ResetProgramState(1);
    settings.currentDir = tmp.path();
    SetMessageBoxHandler([this](const std::string& text, std::uint16_t options) {
      messages.push_back(platform::Utf8(text));
      boxOptions.push_back(options);
      return tv::cmOK;
    });
  }
  void TearDown() override {
    EXPECT_FALSE(driver.ChecksLeft()) << "a scripted check was never reached";
    SetMessageBoxHandler(nullptr);
  }

  std::string ScreenText(int y, int from, int to) { return platform::Utf8(driver.Screen().Text(y, from, to)); }

  // A file of size bytes, last changed at the given local time.
  std::string MakeFile(const std::string& relative, std::size_t size, int year = 1993, int month = 3, int day = 5,
                       int hour = 14, int minute = 7) {
    std::string path = tmp.Write(relative, std::string(size, 'x'));
    const std::time_t modified = LocalTime(year, month, day, hour, minute);
    timeval times[2] = {{modified, 0}, {modified, 0}};
    ::utimes(path.c_str(), times);
    return path;
  }
};

}  // namespace vk::test
