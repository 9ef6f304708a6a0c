#include <gtest/gtest.h>

#include "types/console/console_types.h"
#include "buffer/fuse_map.h"
#include "platform/cp437.h"
#include "settings/console/programmer_settings.h"
#include "type_ui_fixture.h"
#include "types/type_select.h"

namespace vk::test {
namespace {

class TypeSelectDialogTest : public TypeUiFixture {};

TEST_F(TypeSelectDialogTest, OpensWithTheCurrentTypeFocusedAndScrolledIntoView) {
  struct {
    int count, current, highlighted;
    const char* topName;
  } cases[] = {{20, 0, 0, "T1"}, {20, 5, 4, "T1"}, {20, 15, 11, "T4"}, {3, 7, 0, "T1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("current " + std::to_string(c.current) + " of " + std::to_string(c.count));
    UseList(1, NumberedTypes(c.count, 2));
    // Set directly, since SelectType would refuse both 0 and a position beyond the list.
    settings.currentTypeIndex = static_cast<std::uint16_t>(c.current);
    driver.Then([&] {
      EXPECT_NE(driver.Screen().Text(kSelectY).find(platform::Cp437(" Epromtyp wählen ")), std::string::npos)
          << driver.Screen().Utf8Text(kSelectY);
      EXPECT_EQ(ListRow(0).substr(0, 3), std::string(" ") + c.topName);
      EXPECT_EQ(HighlightedRow(), c.highlighted) << driver.Screen().Dump();
      for (const auto& [x, title] : {std::pair{kDeleteX, "~L~öschen"},
                                     {kNewX, "~N~eu"},
                                     {kEditX, "~E~dit"},
                                     {kOkX, "~O~k"},
                                     {kCancelX, "~A~bbruch"}}) {
        // The tildes only mark the hot key and do not appear on the screen, so they are taken out
        // before the search.
        std::string face = platform::Cp437(tv::StripHotKey(title));
        EXPECT_NE(driver.Screen().Text(kButtonRow, x - 4, x + 7).find(face), std::string::npos) << title;
      }
    });
    driver.Key(tv::kbEsc);
    RunTypeCommand();
    // Esc leaves the index alone, even the 7 that fits no record.
    EXPECT_EQ(settings.currentTypeIndex, c.current);
  }
  EXPECT_FALSE(StartFileExists("EPROM08B.TYP")) << "nothing changed, nothing written";
}

TEST_F(TypeSelectDialogTest, ListLinesAreTheTypeLines) {
  UseList(1, {MakeType("2764", 2, 0, "Intel", "8K x 8 NMOS"), MakeType("27C256", 4, 2)});
  driver.Then([&] {
    EXPECT_EQ(ListRow(0), " 2764        Intel       8K x 8 NMOS     VPP: 12.5V");
    EXPECT_EQ(ListRow(1), " 27C256      Intel       test part       VPP:   25V");
    // A row without a record is blank over the full 51 columns, so no remains of an earlier line
    // can show.
    EXPECT_EQ(ListRow(2), std::string(51, ' '));
  });
  driver.Key(tv::kbEsc);
  RunTypeCommand();

  UseList(3, {MakeType("GAL16V8", 0), MakeType("GAL20V8", 2)});
  uesText = "DECODER1";
  // The list is 51 columns wide: a UES text of all eight characters shows
  // its first six.
  driver.Then([&] {
    // Column 40 leaves 11 columns: five for "UES: " and six for the text. Both rows show the same
    // text because it comes from uesText and not from the record.
    EXPECT_EQ(ListRow(0).substr(40), "UES: DECODE");
    EXPECT_EQ(ListRow(1).substr(40), "UES: DECODE");
  });
  driver.Key(tv::kbEsc);
  RunTypeCommand();
}

TEST_F(TypeSelectDialogTest, OkChoosesTheFocusedTypeWithoutWriting) {
  UseList(1, {MakeType("2764", 2), MakeType("27C64", 2), MakeType("27C256", 4)});
  // A range unlike that of the chip, so that the checks below show Ok setting it to the whole
  // chip.
  settings.fileStart = 0x100;
  settings.fileEnd = 0x1FF;
  // A double click only focuses the line under the mouse.
  driver.Click(kListX + 5, kListY + 1, true);
  driver.Then([&] {
    // The highlight has moved but the current type has not: choosing waits for Ok.
    EXPECT_EQ(HighlightedRow(), 1);
    EXPECT_EQ(settings.currentTypeIndex, 0);
  });
  // From row 1 to row 2, which is type 3, the 27C256.
  driver.Key(tv::kbDown);
  driver.Key(tv::kbEnter);  // the default button
  RunTypeCommand();

  EXPECT_EQ(settings.currentTypeIndex, 3);
  EXPECT_EQ(settings.currentType, typeList.at(3));
  // Chip kind 4 has 32K bytes, so the last address is 0x7FFF, and the file range follows it.
  EXPECT_EQ(settings.epromEnd, 0x7FFF);
  EXPECT_EQ(settings.fileStart, 0);
  EXPECT_EQ(settings.fileEnd, 0x7FFF);
  EXPECT_FALSE(StartFileExists("EPROM08B.TYP"));

  // The second run starts on type 3, so one step up followed by Ok gives type 2.
  driver.Key(tv::kbUp);
  driver.Click(kOkX, kButtonRow);
  RunTypeCommand();
  EXPECT_EQ(settings.currentTypeIndex, 2) << "opened on the current type, one up";
}

// Typing the start of a name finds the first type that begins so, letter
// case aside; a letter that continues no name starts afresh, Backspace goes
// back a letter; the wheel turns the list three lines a notch.
TEST_F(TypeSelectDialogTest, TypingTheStartOfANameFocusesTheFirstTypeThatBeginsSo) {
  std::vector<ChipType> records;
  for (const char* name : {"2716", "2764", "27C64", "27C256", "27C512", "AM27C010", "28F010", "27C020"})
    records.push_back(MakeType(name, 2));
  UseList(1, records);
  const struct {
    std::uint16_t key;
    int row;  // focused afterwards
  } steps[] = {
      {tv::CharKey('2'), 0}, {tv::CharKey('7'), 0}, {tv::CharKey('c'), 2}, {tv::CharKey('5'), 4}, {tv::kbBack, 2},
      {tv::CharKey('2'), 3}, {tv::CharKey('x'), 3},  // continues nothing, begins nothing
      {tv::CharKey('a'), 5}, {tv::CharKey('M'), 5}, {tv::CharKey('2'), 5},
      {tv::CharKey('8'), 5},  // neither "am28" nor "8" begins a name
  };
  for (const auto& s : steps) {
    driver.Key(s.key);
    driver.Then([&] { EXPECT_EQ(HighlightedRow(), s.row) << s.key; });
  }
  driver.Push(tv::Event::Wheel({kListX + 5, kListY + 2}, -1));
  driver.Then([&] { EXPECT_EQ(HighlightedRow(), 2); });
  driver.Key(tv::kbEnter);
  RunTypeCommand();
  EXPECT_EQ(settings.currentTypeIndex, 3);
}

TEST_F(TypeSelectDialogTest, DeleteAsksWithTheNameAsItIsAndAbbruchStillSaves) {
  // The percent sign would upset the question if the name were used as a format string; it has to
  // appear unchanged.
  std::vector<ChipType> records = {MakeType("2764", 2), MakeType("50%D x", 2), MakeType("27C256", 4)};
  UseList(1, records);
  ASSERT_TRUE(SelectType(3, true));
  ChipType current = settings.currentType;

  // The dialog opens on type 3, so one step up puts the focus on the record with the odd name.
  driver.Key(tv::kbUp);
  driver.Key(tv::kbAltL);
  driver.Then([&] {
    std::string screen = driver.Screen().Dump();
    EXPECT_NE(screen.find("Daten von 50%D x wirklich löschen?"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" Warnung "), std::string::npos);
  });
  // Answers the question with Nein; the list, its modified flag and the focus must be as before.
  driver.Key(tv::kbAltN);
  driver.Then([&] {
    EXPECT_EQ(typeList.count, 3);
    EXPECT_FALSE(typeList.modified);
    EXPECT_EQ(HighlightedRow(), 1);
  });
  driver.Click(kDeleteX, kButtonRow);
  // Ja this time: the 27C256 moves up into row 1 and row 2 becomes blank.
  driver.Key(tv::kbAltJ);
  driver.Then([&] {
    EXPECT_EQ(ListRow(1).substr(0, 7), " 27C256");
    EXPECT_EQ(ListRow(2), std::string(51, ' '));
  });
  driver.Click(kCancelX, kButtonRow);
  RunTypeCommand();

  // Abbruch gives up the choice of a type but not the deletion, which is already made in the list
  // and gets written.
  EXPECT_EQ(start.Read("EPROM08B.TYP"), FileBytes({records[0], records[2]}));
  EXPECT_EQ(settings.currentType, current);
  // The chosen record moved from position 3 to 2, and the index has to move with it.
  EXPECT_EQ(typeList.at(settings.currentTypeIndex), current) << "the current type is still the one chosen";
}

TEST_F(TypeSelectDialogTest, EmptiedListLeavesOnlyNeuWorking) {
  UseList(1, {MakeType("2764", 2)});
  ASSERT_TRUE(SelectType(1, true));
  std::vector<std::string> questions;
  SetMessageBoxHandler([&](const std::string& text, std::uint16_t) {
    questions.push_back(text);
    return tv::cmYes;
  });
  driver.Key(tv::kbAltL);
  driver.Then([&] { EXPECT_EQ(ListRow(0), std::string(51, ' ')); });
  // The list is empty by now, so this must not ask; the handler counts one question in total.
  driver.Key(tv::kbAltL);
  driver.Key(tv::kbAltE);
  // Had "~E~dit" opened the editor, this Enter would close that instead.
  driver.Key(tv::kbEnter);
  RunTypeCommand();

  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(typeList.count, 0);
  EXPECT_NE(settings.currentTypeIndex, 0) << "Ok on the empty list keeps the type chosen before";
  // The record is gone from the list, but settings holds its own copy of the chosen type.
  EXPECT_EQ(settings.currentType.name(), "2764");
  // Checked apart from the contents: an emptied list must still produce a file, one of zero bytes.
  EXPECT_TRUE(StartFileExists("EPROM08B.TYP"));
  EXPECT_EQ(start.Read("EPROM08B.TYP"), "");
}

TEST_F(TypeSelectDialogTest, TabLeadsFromTheListThroughTheButtonsLeftToRight) {
  UseList(1, {MakeType("2764", 2), MakeType("27C64", 2)});
  std::vector<std::string> questions;
  SetMessageBoxHandler([&](const std::string& text, std::uint16_t) {
    questions.push_back(text);
    // Declining the deletion keeps both records, so the later steps still work on the 27C64.
    return tv::cmNo;
  });
  auto editorIsOpen = [&] {
    EXPECT_NE(driver.Screen().Text(3).find(" Epromtyp editieren "), std::string::npos) << driver.Screen().Dump();
  };
  driver.Key(tv::kbDown);
  driver.Key(tv::kbTab);
  driver.Key(tv::kbEnter);  // "~L~öschen" has the focus and takes Enter
  driver.Key(tv::kbTab);
  driver.Key(tv::kbEnter);  // "~N~eu"
  driver.Then(editorIsOpen);
  // Closes the editor without a change; the focus is back on the button that opened it, so the
  // next Tab goes one button further.
  driver.Key(tv::kbEsc);
  driver.Key(tv::kbTab);
  driver.Key(tv::kbEnter);  // "~E~dit"
  driver.Then(editorIsOpen);
  driver.Key(tv::kbEsc);
  driver.Key(tv::kbTab);
  driver.Key(tv::kbEnter);  // "~O~k"
  RunTypeCommand();

  EXPECT_EQ(questions, std::vector<std::string>{platform::Cp437("Daten von 27C64 wirklich löschen?")});
  EXPECT_EQ(typeList.count, 2);
  // The focus in the list stayed on the second line throughout the tour of the buttons, and Ok
  // takes that type.
  EXPECT_EQ(settings.currentTypeIndex, 2);
}

}  // namespace
}  // namespace vk::test
