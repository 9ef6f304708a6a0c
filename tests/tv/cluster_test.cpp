#include <gtest/gtest.h>

#include <cstdint>

#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/dialog.h"
#include "tv/headless_driver.h"
#include "tv/input_line.h"
#include "tv/keys.h"
#include "tv/program.h"
#include "tv/radio_buttons.h"

namespace vk::tv {
namespace {

struct ClusterFixture : ::testing::Test {
  HeadlessDriver driver;
  Program app{driver};
  Dialog* dialog = nullptr;
  RadioButtons* radios = nullptr;
  CheckBoxes* boxes = nullptr;

  void SetUp() override {
    app.Init();
    dialog = new Dialog(Rect(10, 5, 50, 15), "Test");
    radios = dialog->Add<RadioButtons>(Rect(2, 2, 16, 5), std::vector<std::string>{"eins", "zwei", "drei"});
    boxes = dialog->Add<CheckBoxes>(Rect(20, 2, 30, 5), std::vector<std::string>{"1", "2", "3"});
  }
  void TearDown() override { delete dialog; }
};

// Whichever way the value is loaded, the arrow keys move on from the marked
// item: Up from the middle one marks the first, not the last.
TEST_F(ClusterFixture, ArrowKeysMoveOnFromTheLoadedRadioButton) {
  struct {
    bool bySetData;
    std::uint16_t key;
    std::uint16_t expected;
  } table[] = {
      {false, kbUp, 0},
      {false, kbDown, 2},
      {true, kbUp, 0},
      {true, kbDown, 2},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(testing::Message() << (t.bySetData ? "SetData" : "SetValue") << " key " << t.key);
    const std::uint16_t one = 1;
    if (t.bySetData)
      radios->SetData(&one);
    else
      radios->SetValue(one);
    radios->Select();
    driver.Key(t.key);
    driver.Key(kbEsc);
    app.ExecView(dialog);
    EXPECT_EQ(radios->Value(), t.expected);
  }
}

// Space toggles the focused check box only; the focus stays where it was.
TEST_F(ClusterFixture, SpaceTogglesTheFocusedCheckBoxAndKeepsTheFocus) {
  boxes->SetValue(0b110);
  boxes->Select();
  driver.Key(kbSpace);  // the focus starts on the first checked box, "2"
  driver.Key(kbSpace);
  driver.Key(kbDown);
  driver.Key(kbSpace);
  driver.Key(kbEsc);
  app.ExecView(dialog);
  EXPECT_EQ(boxes->Value(), 0b010);
  EXPECT_EQ(boxes->FocusedItem(), 2);
}

// Alt and the hot letter mark a radio button from anywhere in the dialog; the
// plain letter does so only when the focused control leaves it (an input line
// takes it as text). A button's hot key presses it the same way.
TEST(ClusterHotKeyTest, AltOrUnclaimedLetterMarksTheItemOrPressesTheButton) {
  struct {
    const char* name;
    bool fromLine;
    std::uint16_t key;
    std::uint16_t value;
    std::uint16_t ended;
    const char* lineText;
  } table[] = {
      {"alt from the line", true, kbAltD, 2, cmCancel, ""},
      {"letter from the line is text", true, CharKey('d'), 0, cmCancel, "d"},
      {"letter from the button", false, CharKey('z'), 1, cmCancel, ""},
      {"button alt hot key", true, kbAltO, 0, cmOK, ""},
      {"button letter from the line is text", true, CharKey('o'), 0, cmCancel, "o"},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.name);
    HeadlessDriver driver;
    Program app{driver};
    app.Init();
    Dialog dialog(Rect(10, 5, 50, 15), "Test");
    auto* radios = dialog.Add<RadioButtons>(Rect(2, 2, 16, 5), std::vector<std::string>{"~e~ins", "~z~wei", "~d~rei"});
    auto* line = dialog.Add<InputLine>(Rect(2, 6, 16, 7), 10);
    auto* ok = dialog.Add<Button>(Rect(20, 6, 30, 8), "~O~k", cmOK, bfNormal);
    if (t.fromLine)
      line->Select();
    else
      ok->Select();
    driver.Key(t.key);
    driver.Key(kbEsc);
    EXPECT_EQ(app.ExecView(&dialog), t.ended);
    EXPECT_EQ(radios->Value(), t.value);
    EXPECT_EQ(line->Text(), t.lineText);
  }
}

}  // namespace
}  // namespace vk::tv
