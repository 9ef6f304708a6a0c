/*
 * Drives an input line inside a dialog through a scripted driver and compares the text, the
 * visible cells and the cursor column case by case. Each case loads its text, selects the line,
 * then queues its keys, a screen check and Enter. The script has to be complete before ExecView,
 * which runs the dialog until Enter closes it. One program and driver serve the whole table, while
 * dialog and line are built anew for each case.
 */
#include "tv/input_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace vk::tv {
namespace {

// An 8-cell line (6 characters shown between the arrow columns), MaxLen 12,
// at screen (12, 8): what the editing keys leave in it and on the screen.
TEST(InputLineEditing, KeysTextAndShownCells) {
  const std::string L(1, '\x11'), R(1, '\x10');
  struct Case {
    const char* name;
    std::string loaded;  // set before the dialog runs: shown whole selected
    std::vector<std::uint16_t> keys;
    std::string text;
    std::string shown;  // the line's 8 cells
    int cursor;         // screen column of the text cursor
  };
  auto typed = [](const std::string& s) {
    std::vector<std::uint16_t> keys;
    for (char c : s) keys.push_back(CharKey(static_cast<unsigned char>(c)));
    return keys;
  };
  auto join = [](std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Text starts at column 13, so the cursor column is 13 plus its position in the text less the
  // characters scrolled off. Behind the X of "aXbc" that is 13 + 2 = 15; ten typed letters scroll
  // by five, giving 13 + 10 - 5 = 18.
  const std::vector<Case> cases{
      {"insert inside", "", join(typed("abc"), join({kbLeft, kbLeft}, typed("X"))), "aXbc", " aXbc   ", 15},
      {"del and backspace", "", join(typed("abcd"), {kbHome, kbDel, kbEnd, kbBack}), "bc", " bc     ", 15},
      {"overwrite after Ins", "", join(typed("abcd"), join({kbHome, kbIns}, typed("XY"))), "XYcd", " XYcd   ", 15},
      {"typing replaces the loaded text", "hello", typed("Z"), "Z", " Z      ", 14},
      {"backspace deletes the loaded text", "hello", {kbBack}, "", "        ", 13},
      // The cursor behind the sixth character needs a cell: the line scrolls.
      {"right keeps the loaded text", "hello", join({kbRight}, typed("!")), "hello!", L + "ello!  ", 18},
      {"long text scrolls to the cursor", "", typed("abcdefghij"), "abcdefghij", L + "fghij  ", 18},
      {"home shows the start", "", join(typed("abcdefghij"), {kbHome}), "abcdefghij", " abcdef" + R, 13},
      {"MaxLen stops typing", "", typed("abcdefghijklmn"), "abcdefghijkl", L + "hijkl  ", 18},
      {"ctrl-y clears", "abc", {CtrlCode('y')}, "", "        ", 13},
  };
  HeadlessDriver driver;
  Program app(driver);
  app.Init();
  for (const Case& c : cases) {
    Dialog dialog(Rect(10, 5, 50, 15), "Zeile");
    auto* line = dialog.Add<InputLine>(Rect(2, 2, 10, 3), 12);
    dialog.Add<Button>(Rect(20, 6, 30, 8), "~O~k", cmOK, bfDefault);
    std::vector<std::uint8_t> data(line->DataSize());
    // The line's data is a length byte followed by the characters, so a loaded text may take at
    // most DataSize() - 1 bytes.
    data[0] = static_cast<std::uint8_t>(c.loaded.size());
    std::copy(c.loaded.begin(), c.loaded.end(), data.begin() + 1);
    line->SetData(data.data());
    line->Select();
    for (std::uint16_t key : c.keys) driver.Key(key);
    // Queued ahead of Enter because the screen must be read while the dialog is still open.
    driver.Then([&] {
      EXPECT_EQ(driver.Screen().Text(8, 12, 20), c.shown) << c.name;
      EXPECT_EQ(driver.Screen().cursor, (Point{c.cursor, 8})) << c.name;
    });
    driver.Key(kbEnter);
    EXPECT_EQ(app.ExecView(&dialog), cmOK) << c.name;
    EXPECT_EQ(line->Text(), c.text) << c.name;
    EXPECT_TRUE(driver.Empty()) << c.name;
  }
}

}  // namespace
}  // namespace vk::tv
