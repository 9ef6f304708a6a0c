#include "tv/dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "tv/button.h"
#include "tv/headless_driver.h"
#include "tv/input_line.h"
#include "tv/keys.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace vk::tv {
namespace {

struct DialogFixture : ::testing::Test {
  HeadlessDriver driver;
  Program app{driver};
  Dialog* dialog = nullptr;
  InputLine* first = nullptr;
  InputLine* second = nullptr;
  Button* ok = nullptr;
  Button* cancel = nullptr;

  void SetUp() override {
    app.Init();
    dialog = new Dialog(Rect(10, 5, 50, 15), "Test");
    first = dialog->Add<InputLine>(Rect(2, 2, 12, 3), 5);
    second = dialog->Add<InputLine>(Rect(2, 4, 12, 5), 3);
    ok = dialog->Add<Button>(Rect(20, 6, 30, 8), "~O~k", cmOK, bfDefault);
    cancel = dialog->Add<Button>(Rect(2, 6, 12, 8), "~A~bbruch", cmCancel);
    first->Select();
  }
  void TearDown() override {
    EXPECT_FALSE(driver.ChecksLeft()) << "a scripted check was never reached";
    delete dialog;
  }
};

TEST_F(DialogFixture, TypedTextComesBackInInsertionOrderAfterEnter) {
  driver.Type("ab");
  driver.Key(kbTab);
  driver.Type("xyz9");  // the fourth character is beyond MaxLen 3
  driver.Key(kbEnter);
  EXPECT_EQ(app.ExecView(dialog), cmOK);
  ASSERT_EQ(dialog->DataSize(), 6u + 4u);
  std::array<std::uint8_t, 10> data{};
  dialog->GetData(data.data());
  EXPECT_EQ(data[0], 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&data[1]), 2), "ab");
  EXPECT_EQ(data[6], 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&data[7]), 3), "xyz");
}

// Shift-Tab walks the insertion order backwards and wraps round from the first
// control to the last.
TEST_F(DialogFixture, ShiftTabGoesBackThroughTheControlsAndRoundTheEnd) {
  driver.Key(kbShiftTab);  // "~A~bbruch"
  driver.Key(kbShiftTab);  // "~O~k"
  driver.Key(kbShiftTab);  // the second line
  driver.Type("xy");
  driver.Key(kbEnter);
  EXPECT_EQ(app.ExecView(dialog), cmOK);
  EXPECT_EQ(first->Text(), "");
  EXPECT_EQ(second->Text(), "xy");
}

TEST_F(DialogFixture, ShiftTabFromTheFirstControlReachesTheLastWhichTakesEnter) {
  driver.Key(kbShiftTab);
  driver.Key(kbEnter);
  EXPECT_EQ(app.ExecView(dialog), cmCancel);
}

TEST_F(DialogFixture, QuitAbandonsTheDialogWithoutCheckingIt) {
  driver.Command(cmQuit);
  EXPECT_EQ(app.ExecView(dialog), cmCancel);
  EXPECT_EQ(dialog->Owner(), nullptr);
}

TEST_F(DialogFixture, EscCancelsAndTheDialogLeavesTheDesktop) {
  driver.Key(kbEsc);
  EXPECT_EQ(app.ExecView(dialog), cmCancel);
  EXPECT_EQ(dialog->Owner(), nullptr);
}

TEST_F(DialogFixture, ScreenShowsTheDialogWhileItRuns) {
  driver.Then([&] {
    // Frame corner at the dialog's screen origin (desktop row 5 = screen row 6).
    EXPECT_EQ(driver.Screen().Char(10, 6), 0xC9);
    EXPECT_EQ(driver.Screen().Text(6, 27, 33), " Test ");
    EXPECT_EQ(driver.Screen().Attribute(11, 7), 0x70);
  });
  driver.Key(kbEsc);
  app.ExecView(dialog);
}

// The close box at columns 2 to 4 of the title row (screen 12..14, row 6)
// closes on a release over it; a press that slides off it does nothing.
TEST_F(DialogFixture, CloseBoxClosesOnAReleaseOverIt) {
  driver.MouseDown(13, 6);
  driver.MouseMove(20, 9);
  driver.MouseUp(20, 9);
  driver.Then([&] { EXPECT_EQ(driver.Screen().Text(6, 12, 15), "[\xFE]"); });
  driver.Click(13, 6);
  EXPECT_EQ(app.ExecView(dialog), cmCancel);
  EXPECT_TRUE(driver.Empty());
}

// Dragged by its title row the dialog follows the mouse but stays whole on
// the desktop (rows 1 to 23 of the screen).
TEST_F(DialogFixture, DraggingByTheTitleRowKeepsTheDialogOnTheDesktop) {
  driver.MouseDown(30, 6);
  driver.MouseMove(33, 8);
  driver.Then([&] { EXPECT_EQ(driver.Screen().Char(13, 8), 0xC9); });
  driver.MouseMove(90, 0);
  driver.MouseUp(90, 0);
  driver.Then([&] {
    EXPECT_EQ(driver.Screen().Char(40, 1), 0xC9);
    EXPECT_EQ(driver.Screen().Char(79, 1), 0xBB);
    EXPECT_EQ(driver.Screen().Char(79, 10), 0xBC);
  });
  driver.Key(kbEsc);
  app.ExecView(dialog);
  EXPECT_EQ(dialog->Bounds(), Rect(40, 0, 80, 10));
}

TEST_F(DialogFixture, RunningOutOfScriptFailsInsteadOfHanging) {
  driver.Type("a");
  EXPECT_THROW(app.ExecView(dialog), HeadlessDriver::Exhausted);
  EXPECT_EQ(dialog->Owner(), nullptr);
}

}  // namespace
}  // namespace vk::tv
