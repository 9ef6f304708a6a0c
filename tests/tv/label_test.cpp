#include "tv/label.h"

#include <gtest/gtest.h>

#include <string>

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/headless_driver.h"
#include "tv/input_line.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace vk::tv {
namespace {

// A dialog at (10, 5) of the desktop (screen row 6): "~N~ame" over the name
// line, "~W~ert" over the value line, and "~O~k".
struct LabelTest : ::testing::Test {
  HeadlessDriver driver;
  Program app{driver};
  Dialog* dialog = nullptr;
  InputLine* name = nullptr;
  InputLine* value = nullptr;
  Button* ok = nullptr;
  static constexpr int kNameLabelY = 6 + 1, kValueLabelY = 6 + 4, kLabelX = 10 + 2;

  void SetUp() override {
    app.Init();
    dialog = new Dialog(Rect(10, 5, 50, 15), "Werte");
    name = dialog->Add<InputLine>(Rect(2, 2, 20, 3), 10);
    dialog->Add<Label>(Rect(1, 1, 10, 2), "~N~ame", name);
    value = dialog->Add<InputLine>(Rect(2, 5, 20, 6), 10);
    dialog->Add<Label>(Rect(1, 4, 10, 5), "~W~ert", value);
    ok = dialog->Add<Button>(Rect(25, 7, 35, 9), "~O~k", cmOK, bfDefault);
  }
  void TearDown() override {
    EXPECT_FALSE(driver.ChecksLeft()) << "a scripted check was never reached";
    delete dialog;
  }

  // Each line's text once the scripted keys ran and Enter pressed "~O~k".
  std::string Run() {
    driver.Key(kbEnter);
    EXPECT_EQ(app.ExecView(dialog), cmOK);
    return name->Text() + "|" + value->Text();
  }
  std::uint8_t LabelColour(int y) { return driver.Screen().Attribute(kLabelX + 1, y); }
};

TEST_F(LabelTest, AltHotKeyFocusesTheLinkedControl) {
  name->Select();
  driver.Key(kbAltW);
  driver.Type("12");
  EXPECT_EQ(Run(), "|12");
}

TEST_F(LabelTest, ClickOnTheLabelFocusesTheLinkedControl) {
  value->Select();
  driver.Click(kLabelX + 2, kNameLabelY);
  driver.Type("ab");
  EXPECT_EQ(Run(), "ab|");
}

// The plain letter works as a hot key only when the focused control leaves
// it: an input line takes it as text.
TEST_F(LabelTest, PlainHotKeyOnlyWhenTheFocusedControlLeavesTheLetter) {
  ok->Select();
  driver.Type("w");
  driver.Type("n");
  EXPECT_EQ(Run(), "|n");
}

TEST_F(LabelTest, LabelIsBrightWhileItsControlHasTheFocus) {
  name->Select();
  std::uint8_t lit = 0, unlit = 0;
  driver.Then([&] {
    lit = LabelColour(kNameLabelY);
    unlit = LabelColour(kValueLabelY);
    EXPECT_NE(lit, unlit);
  });
  driver.Key(kbTab);
  driver.Then([&] {
    EXPECT_EQ(LabelColour(kNameLabelY), unlit);
    EXPECT_EQ(LabelColour(kValueLabelY), lit);
  });
  Run();
}

}  // namespace
}  // namespace vk::tv
