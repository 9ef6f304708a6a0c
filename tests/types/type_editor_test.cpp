#include "types/console/console_types.h"
#include "types/console/type_editor.h"

#include <gtest/gtest.h>

#include "settings/console/programmer_settings.h"
#include "type_ui_fixture.h"
#include "types/chip_kinds.h"
#include "types/type_select.h"

namespace vk::test {
namespace {

// "Epromtyp editieren" at (11, 2) of the desktop.
constexpr int kEditorX = 11, kEditorY = 3;
// Text cells of the lines (one column in from the line's left edge).
constexpr int kNameX = kEditorX + 4, kNameY = kEditorY + 3;
// Offsets are from the editor's top left corner, whose screen row is one more than its desktop row
// because the menu bar takes row 0. The pulse limit's line starts in the same column as the
// time's.
constexpr int kTimeX = kEditorX + 4, kTimeY = kEditorY + 6;
constexpr int kCyclesY = kEditorY + 9;
// Left edge of the "Typ" group: a click at +2 falls on the button's mark, and its text starts at
// +5.
constexpr int kKindX = kEditorX + 40, kKindY = kEditorY + 6;
constexpr int kEditorOkX = kEditorX + 6, kEditorButtonY = kEditorY + 15;

class TypeEditorTest : public TypeUiFixture {
 protected:
  // Opens the editor from the selection dialog with its hot key, runs the
  // editor script, then leaves the selection dialog with Esc.
  void RunEditor(std::uint16_t hotKey, const std::function<void()>& editorScript) {
    driver.Key(hotKey);
    // This call just queues steps, so screen checks belong in driver.Then; nothing is handled
    // before RunTypeCommand. Keys a test queued before RunEditor come first and act on the
    // selection dialog.
    editorScript();
    driver.Key(tv::kbEsc);
    RunTypeCommand();
    // Steps left over mean that a dialog closed earlier than the script assumed; the dump shows
    // where it stopped.
    EXPECT_TRUE(driver.Empty()) << driver.Screen().Dump();
  }
  void Tabs(int n) {
    for (int i = 0; i < n; ++i) driver.Key(tv::kbTab);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const ChipType& r : ListRecords()) names.push_back(r.name());
    return names;
  }
};

TEST_F(TypeEditorTest, UnchangedOkGivesBackAllFiftyBytes) {
  ChipType odd = MakeType("27C256", 4, 2, "Intel", "32K x 8");
  // Both ends of the number ranges: 1000 tenths of a millisecond must show as 100.00 and come back
  // as 1000, and a limit of 0 must stay 0.
  odd.SetWord(ChipType::kProgTimeOffset, 1000);
  odd.SetWord(ChipType::kMaxProgCyclesOffset, 0);
  std::vector<ChipType> records = {MakeType("2764", 2), odd};
  UseList(1, records);
  RunEditor(tv::kbAltE, [&] {
    driver.Then([&] {
      EXPECT_NE(driver.Screen().Text(kEditorY).find(" Epromtyp editieren "), std::string::npos);
      EXPECT_EQ(driver.Screen().Text(kNameY, kNameX, kNameX + 4), "2764");
      EXPECT_EQ(driver.Screen().Text(kTimeY, kTimeX, kTimeX + 6), "  1.00");
    });
    driver.Key(tv::kbEnter);
  });
  // Moves the selection dialog to the second record before the hot key opens the editor on it.
  driver.Key(tv::kbDown);
  RunEditor(tv::kbAltE, [&] {
    driver.Then([&] {
      EXPECT_EQ(driver.Screen().Text(kTimeY, kTimeX, kTimeX + 6), "100.00");
      EXPECT_EQ(driver.Screen().Text(kCyclesY, kTimeX, kTimeX + 1), "0");
    });
    driver.Click(kEditorOkX, kEditorButtonY);
  });
  EXPECT_EQ(ListRecords(), records);
  EXPECT_EQ(start.Read("EPROM08B.TYP"), FileBytes(records)) << "an edit marks the list changed";
}

// Each label fills its place to the column before the next control, so a
// place one column short would cut the last letter; the voltage buttons read
// as the type line shows the levels.
TEST_F(TypeEditorTest, LabelsAndVoltageButtonsReadInFull) {
  UseList(1, {MakeType("2764", 2)});
  struct {
    int left, top, right;
    const char* text;
  } labels[] = {{3, 2, 14, "Bezeichnung"},
                {19, 2, 30, "Hersteller"},
                {35, 2, 50, "Beschreibung"},
                {3, 5, 20, "Prog.- Zeit (ms)"},
                {3, 8, 20, "Max.Prog.- Zykl."},
                {3, 11, 20, "Nach Prog.- Fakt."},
                {25, 5, 32, "VPP"},
                {25, 10, 33, "VCC-Prog"},
                {40, 5, 51, "Typ"}};
  struct {
    int row;
    const char* text;
  } levels[] = {{6, "12.5V"}, {7, "  21V"}, {8, "  25V"}, {11, "5V"}, {12, "6V"}};
  RunEditor(tv::kbAltE, [&] {
    driver.Then([&] {
      for (const auto& l : labels) {
        std::string shown(l.text);
        // Padding with blanks compares the whole place, not just the word: "VPP" from 25 to 32 is
        // three letters and four blanks.
        shown.resize(static_cast<std::size_t>(l.right - l.left), ' ');
        EXPECT_EQ(driver.Screen().Text(kEditorY + l.top, kEditorX + l.left, kEditorX + l.right), shown);
      }
      for (const auto& v : levels) {
        const int x = kEditorX + 25 + 5;  // after the button's " ( ) "
        EXPECT_EQ(driver.Screen().Text(kEditorY + v.row, x, x + static_cast<int>(std::string(v.text).size())), v.text);
      }
    });
    driver.Key(tv::kbEsc);
  });
}

TEST_F(TypeEditorTest, TypedValuesAreStoredInTheirFields) {
  UseList(1, {MakeType("2764", 2)});
  RunEditor(tv::kbAltE, [&] {
    // Tab order is name, maker, description, time, limit, factor, VPP, VCC, kind. Typing replaces
    // the loaded text, as a line reached by Tab is selected whole. In the three button groups an
    // arrow key moves the choice by one, here VPP 0 to 1, VCC 1 to 0 and kind 2 to 3.
    driver.Type("ABCDEFGHIJK");  // the eleventh character is refused
    driver.Key(tv::kbTab);
    driver.Type("AMD");
    driver.Key(tv::kbTab);
    driver.Type("quick pulse");
    driver.Key(tv::kbTab);
    driver.Type("0.5");
    driver.Key(tv::kbTab);
    driver.Type("0");
    driver.Key(tv::kbTab);
    driver.Type("100");
    driver.Key(tv::kbTab);
    driver.Key(tv::kbDown);  // VPP 21 V
    driver.Key(tv::kbTab);
    driver.Key(tv::kbUp);  // VCC 5 V
    driver.Key(tv::kbTab);
    driver.Key(tv::kbDown);  // 27128
    driver.Key(tv::kbEnter);
  });
  const ChipType& r = typeList.at(1);
  EXPECT_EQ(r.name(), "ABCDEFGHIJ");
  EXPECT_EQ(r.maker(), "AMD");
  EXPECT_EQ(r.description(), "quick pulse");
  // 0.5 ms is stored as 5 tenths.
  EXPECT_EQ(r.progTime(), 5);
  EXPECT_EQ(r.maxProgCycles(), 0);
  EXPECT_EQ(r.overprogFactor(), 100);
  EXPECT_EQ(r.vppLevel(), 1);
  EXPECT_EQ(r.vccProg(), 0);
  EXPECT_EQ(r.chipKind(), 3);
  EXPECT_EQ(start.Read("EPROM08B.TYP"), FileBytes({r}));
}

TEST_F(TypeEditorTest, PulseTimeIsScaledAndRounded) {
  struct {
    const char* typed;
    int stored;
  } cases[] = {{"100", 1000}, {"1.25", 13}, {"", 0}, {"0.04", 0}};
  // Typed milliseconds become tenths, rounded to the nearest: 1.25 gives 12.5 and is stored as 13,
  // 0.04 gives 0.4 and is stored as 0. An empty line counts as 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    UseList(1, {MakeType("2764", 2)});
    RunEditor(tv::kbAltE, [&] {
      Tabs(3);
      // Needed for the empty case, where typing nothing would leave the loaded time standing.
      driver.Key(tv::kbDel);  // the selected text
      driver.Type(c.typed);
      driver.Key(tv::kbEnter);
    });
    EXPECT_EQ(typeList.at(1).progTime(), c.stored);
  }
}

TEST_F(TypeEditorTest, OutOfRangeNumbersKeepTheEditorOpenAndChangeNothing) {
  struct {
    // Tabs from the name line: 3 reaches the time, 4 the pulse limit, 5 the factor.
    int tabs;
    const char* typed;
    const char* message;
  } cases[] = {{3, "100.01", "Eingabe nur von 0.00 bis 100.00."},
               {4, "101", "Eingabe nur von 0 bis 100."},
               {5, "101", "Eingabe nur von 0 bis 100."},
               {5, "-1", "Eingabe nur von 0 bis 100."},
               {4, "x", "Eingabe nur von 0 bis 100."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in line " + std::to_string(c.tabs));
    std::vector<ChipType> records = {MakeType("2764", 2)};
    UseList(1, records);
    std::vector<std::string> messages;
    // Stands in for the message box, so no box opens that would take the script's next keys.
    SetMessageBoxHandler([&](const std::string& text, std::uint16_t options) {
      messages.push_back(text);
      EXPECT_EQ(options, mfError | mfOKButton);
      return tv::cmOK;
    });
    RunEditor(tv::kbAltE, [&] {
      Tabs(c.tabs);
      driver.Type(c.typed);
      driver.Key(tv::kbEnter);
      driver.Then([&] {
        EXPECT_NE(driver.Screen().Text(kEditorY).find(" Epromtyp editieren "), std::string::npos) << "still open";
      });
      // Cancels the editor that the refused Enter left open; RunEditor's own Esc then closes the
      // selection dialog.
      driver.Key(tv::kbEsc);
    });
    // Exactly one message: the refused Enter reports the error once, and the Esc after it checks
    // nothing.
    EXPECT_EQ(messages, std::vector<std::string>{c.message});
    EXPECT_EQ(ListRecords(), records);
    EXPECT_FALSE(StartFileExists("EPROM08B.TYP")) << "cancelled: the list was not changed";
  }
}

TEST_F(TypeEditorTest, NeuInsertsACopyBehindTheFocusedType) {
  std::vector<ChipType> records = NumberedTypes(5, 2);
  UseList(1, records);
  // Makes T4 the current type, so that the insertion in front of it has a stored position to
  // shift.
  ASSERT_TRUE(SelectType(4, true));
  driver.Key(tv::kbUp);  // from the current type to the third
  RunEditor(tv::kbAltN, [&] {
    driver.Then([&] { EXPECT_EQ(driver.Screen().Text(kNameY, kNameX, kNameX + 3), "T3 "); });
    driver.Type("NEU");
    driver.Key(tv::kbEnter);
    driver.Then([&] {
      EXPECT_EQ(HighlightedRow(), 2) << "the focus stays where it was";
      EXPECT_EQ(ListRow(3).substr(0, 4), " NEU");
    });
  });
  EXPECT_EQ(Names(), (std::vector<std::string>{"T1", "T2", "T3", "NEU", "T4", "T5"}));
  ChipType copy = records[2];
  copy.SetText(ChipType::kNameOffset, ChipType::kNameMax, "NEU");
  EXPECT_EQ(typeList.at(4), copy) << "a copy of the focused type, bytes behind the texts too";
  // T4 was fourth; the new record takes that place and moves it to fifth.
  EXPECT_EQ(settings.currentTypeIndex, 5) << "the current type's position follows its record";

  // On the last type: appended. Esc in the editor adds nothing.
  driver.Key(tv::kbCtrlPgDn);
  // Enter without typing keeps the copy as it is, hence the second T5 in the names below.
  RunEditor(tv::kbAltN, [&] { driver.Key(tv::kbEnter); });
  driver.Key(tv::kbCtrlPgDn);
  RunEditor(tv::kbAltN, [&] { driver.Key(tv::kbEsc); });
  EXPECT_EQ(Names(), (std::vector<std::string>{"T1", "T2", "T3", "NEU", "T4", "T5", "T5"}));
  // Builds the expected file by the same steps: the renamed copy behind T3, then T5 once more at
  // the end.
  records.insert(records.begin() + 3, copy);
  records.push_back(records.back());
  EXPECT_EQ(start.Read("EPROM08B.TYP"), FileBytes(records));
}

TEST_F(TypeEditorTest, NeuOnAnEmptyListMakesTheOnlyRecord) {
  // With no focused type to copy, the new record starts from defaults: 1.00 ms, limit 25, factor
  // 3, 12.5V, 6V and the first kind of the file.
  UseList(1, {});
  RunEditor(tv::kbAltN, [&] {
    driver.Then([&] {
      EXPECT_EQ(driver.Screen().Text(kNameY, kNameX, kNameX + 10), std::string(10, ' '));
      EXPECT_EQ(driver.Screen().Text(kTimeY, kTimeX, kTimeX + 6), "  1.00");
    });
    driver.Type("27C64");
    driver.Key(tv::kbEnter);
  });
  ASSERT_EQ(typeList.count, 1);
  ChipType r = typeList.at(1);
  EXPECT_EQ(r.name(), "27C64");
  EXPECT_EQ(r.maker(), "");
  EXPECT_EQ(
      (std::vector<int>{r.progTime(), r.maxProgCycles(), r.overprogFactor(), r.vppLevel(), r.vccProg(), r.chipKind()}),
      (std::vector<int>{10, 25, 3, 0, 1, 0}));
  EXPECT_EQ(start.Read("EPROM08B.TYP"), FileBytes({r}));
}

TEST_F(TypeEditorTest, FullListTakesNoNewType) {
  // All slots are taken, so the hot key must do nothing and the list must stay unwritten.
  UseList(1, NumberedTypes(kTypeSlots));
  // Had "~N~eu" opened the editor, Esc would close that and the script would run out.
  RunEditor(tv::kbAltN, [] {});
  EXPECT_EQ(typeList.count, kTypeSlots);
  EXPECT_FALSE(StartFileExists("EPROM08B.TYP"));
}

TEST_F(TypeEditorTest, TypGroupOffersTheKindsOfTheAdaptersFile) {
  struct {
    std::uint16_t typeFileNo;
    std::vector<std::string> kinds;
    int clickedRow;
  } cases[] = {{1, {"2716", "2732", "2764", "27128", "27256", "27512", "27010", "27020"}, 5},
               {2, {"271024"}, 0},
               {3, {"GAL16V8", "GAL16V8A", "GAL20V8", "GAL20V8A"}, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typeFileNo);
    // Kind 0 exists in each of the three files, even in the second with its single kind.
    ChipType record = MakeType("X", 0);
    UseList(c.typeFileNo, {record});
    RunEditor(tv::kbAltE, [&] {
      driver.Then([&] {
        for (std::size_t row = 0; row < c.kinds.size(); ++row) {
          int y = kKindY + static_cast<int>(row), length = static_cast<int>(c.kinds[row].size());
          EXPECT_EQ(driver.Screen().Text(y, kKindX + 5, kKindX + 5 + length), c.kinds[row]);
        }
        // The row below the last kind must be blank over the group's width, which would show a
        // kind left in from another file.
        EXPECT_EQ(driver.Screen().Text(kKindY + static_cast<int>(c.kinds.size()), kKindX, kKindX + 13),
                  std::string(13, ' '))
            << "no further kind";
      });
      driver.Click(kKindX + 2, kKindY + c.clickedRow);
      driver.Key(tv::kbEnter);
    });
    // The stored kind is the row within the group, counted from 0, whichever file is in use.
    EXPECT_EQ(typeList.at(1).chipKind(), c.clickedRow);
    // Turns the record into the expected one: the kind word is the one thing the edit may change.
    record.SetWord(ChipType::kChipKindOffset, static_cast<std::uint16_t>(c.clickedRow));
    EXPECT_EQ(start.Read(TypeFileName(c.typeFileNo)), FileBytes({record}));
  }
}

TEST_F(TypeEditorTest, DialogDataIsTheFiftyByteRecord) {
  // Set before the editor is built, since the file number decides which kinds its "Typ" group
  // gets.
  settings.typeFileNo = 1;
  std::unique_ptr<tv::Dialog> editor(NewTypeEditor());
  // The dialog's data and the record must agree in size, as the editor exchanges them as one
  // block.
  EXPECT_EQ(editor->DataSize(), static_cast<std::size_t>(ChipType::kSize));
}

}  // namespace
}  // namespace vk::test
