#include <gtest/gtest.h>

#include <cstdint>

#include "tv/check_boxes.h"
#include "tv/dialog.h"
#include "tv/headless_driver.h"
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

}  // namespace
}  // namespace vk::tv
