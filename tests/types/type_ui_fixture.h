#pragma once
// The type dialogs on the headless screen: a program with its desktop, the
// type state of TypeFixture, and the screen places of the selection dialog.
#include <filesystem>

#include "inputs/message_box.h"
#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/program.h"
#include "type_fixture.h"
#include "types/console/type_command.h"

namespace vk::test {

// "Epromtyp wählen" at (9, 3) of the desktop, which starts at screen row 1.
constexpr int kSelectX = 9, kSelectY = 4;
constexpr int kListX = kSelectX + 2, kListY = kSelectY + 2, kListRows = 12;
constexpr int kButtonRow = kSelectY + 15;
// A point on each button's face.
constexpr int kDeleteX = kSelectX + 4, kNewX = kSelectX + 15, kEditX = kSelectX + 27, kOkX = kSelectX + 39,
              kCancelX = kSelectX + 51;

class TypeUiFixture : public TypeFixture {
 protected:
  void SetUp() override {
    TypeFixture::SetUp();
    app.Init();
  }
  void TearDown() override {
    EXPECT_FALSE(driver.ChecksLeft()) << "a scripted check was never reached";
    SetMessageBoxHandler(nullptr);
    TypeFixture::TearDown();
  }

  // The text of list row (0 = top) as the viewer shows it, 51 columns.
  std::string ListRow(int row) const { return driver.Screen().Text(kListY + row, kListX + 1, kListX + 52); }
  std::uint8_t ListRowAttribute(int row) const { return driver.Screen().Attribute(kListX + 1, kListY + row); }
  // The one row drawn in a colour of its own (the focused item), -1 for none.
  int HighlightedRow() const {
    int found = -1;
    for (int row = 0; row < kListRows; ++row) {
      int same = 0;
      for (int other = 0; other < kListRows; ++other) same += ListRowAttribute(other) == ListRowAttribute(row);
      if (same == 1) found = row;
    }
    return found;
  }
  bool StartFileExists(const std::string& name) const { return std::filesystem::exists(start / name); }

  mutable tv::HeadlessDriver driver;
  tv::Program app{driver};
};

}  // namespace vk::test
