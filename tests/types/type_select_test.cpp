#include "types/type_select.h"

#include <gtest/gtest.h>

#include "buffer/fuse_map.h"
#include "chips/eprom_kinds.h"
#include "type_fixture.h"
#include "types/console/console_types.h"
#include "types/type_line.h"

namespace vk::test {
namespace {

class TypeSelectTest : public TypeFixture {};

TEST_F(TypeSelectTest, FindTypeByNameFoldsOnlyLettersAndTakesTheFirst) {
  UseList(1, {MakeType("2764"), MakeType("27C256"), MakeType("27c256"), MakeType("27C256 "), MakeType("\x84x")});
  // Position 0 means not found. "27c256" gives 2 because the second record already matches when
  // case is ignored, so the exact match in third place is not reached. A trailing blank counts,
  // and the beginning of a name is not enough.
  struct {
    const char* text;
    int position;
  } cases[] = {{"27c256", 2}, {"27C256", 2}, {"27C256 ", 4},
               {"27C25", 0},  {"2764", 1},   {"\x84X", 5},  // a CP437 letter is left as it is
               {"\x8eX", 0},  {"", 0}};
  // 0x84 and 0x8E are the small and capital A umlaut in CP437. They stay different, while the x
  // behind them matches in either case.
  for (const auto& c : cases) EXPECT_EQ(FindTypeByName(c.text), c.position) << '"' << c.text << '"';
}

TEST_F(TypeSelectTest, SelectingAnEpromTypeSetsGeometryAndRanges) {
  UseList(1, {MakeType("2764", 2), MakeType("27C256", 4)});
  settings.fileStart = 0x100;
  settings.fileEnd = 0x200;

  ASSERT_TRUE(SelectType(2, false));
  EXPECT_EQ(settings.currentTypeIndex, 2);
  EXPECT_EQ(settings.currentType, typeList.at(2));
  EXPECT_EQ(settings.currentGeometry, kEpromKinds[4].geometry);
  EXPECT_EQ(settings.epromStart, 0);
  EXPECT_EQ(settings.epromEnd, 0x7FFF);
  EXPECT_EQ(settings.progressStep, 1024);
  EXPECT_EQ(settings.fileStart, 0x100);
  EXPECT_EQ(settings.fileEnd, 0x200);

  ASSERT_TRUE(SelectType(1, true));
  EXPECT_EQ(settings.epromEnd, 0x1FFF);
  EXPECT_EQ(settings.fileStart, 0);
  EXPECT_EQ(settings.fileEnd, 0x1FFF);
}

TEST_F(TypeSelectTest, WideTypeUsesTheGeometryBehindTheEightBitKinds) {
  UseList(2, {MakeType("27C1024", 0)});
  ASSERT_TRUE(SelectType(1, true));
  EXPECT_EQ(settings.currentGeometry, kEpromKinds[8].geometry);
  EXPECT_EQ(settings.progressStep, 0x10000 / 32);
}

TEST_F(TypeSelectTest, GalTypeSetsGalKindAndLeavesTheEpromValues) {
  UseList(3, {MakeType("GAL16V8", 0), MakeType("GAL20V8A", 3)});
  // A value that belongs to no chip, to show that choosing a GAL leaves the EPROM range alone. The
  // file range stays at 0 as well, despite the true argument.
  settings.epromEnd = 0x123;
  ASSERT_TRUE(SelectType(2, true));
  EXPECT_EQ(settings.galKind, 3);
  EXPECT_EQ(settings.currentTypeIndex, 2);
  EXPECT_EQ(settings.epromEnd, 0x123);
  EXPECT_EQ(settings.fileEnd, 0);
}

TEST_F(TypeSelectTest, RecordOutsideItsKindListNeverBecomesCurrent) {
  // The 8-bit kinds run from 0 to 7. Kind 8 would reach the entry of the wide type in the geometry
  // table, so it must be refused.
  UseList(1, {MakeType("2764", 2), MakeType("BAD", 8)});
  ASSERT_TRUE(SelectType(1, true));
  // Taken after the valid choice: a refused one must leave index and geometry as they are, not
  // half changed.
  ChipGeometry before = settings.currentGeometry;

  EXPECT_FALSE(SelectType(2, true));
  EXPECT_FALSE(SelectType(0, true));
  EXPECT_FALSE(SelectType(3, true)) << "beyond count";
  EXPECT_EQ(settings.currentTypeIndex, 1);
  EXPECT_EQ(settings.currentGeometry, before);

  // Limits depend on the family: the 16-bit list accepts kind 0 but not 1, and the GAL list
  // accepts 3 but not 4.
  UseList(2, {MakeType("27C1024", 1)});
  EXPECT_FALSE(SelectType(1, true));
  UseList(3, {MakeType("GAL", 4)});
  EXPECT_FALSE(SelectType(1, true));
}

TEST_F(TypeSelectTest, CommandLineNameSelectsWithoutTouchingTheFileRange) {
  UseList(1, {MakeType("2764", 2), MakeType("27C256", 4)});
  settings.fileStart = 0x1000;
  settings.fileEnd = 0x1FFF;
  EXPECT_TRUE(SelectTypeByName("27c256"));
  EXPECT_EQ(settings.currentTypeIndex, 2);
  EXPECT_EQ(settings.epromEnd, 0x7FFF);
  EXPECT_EQ(settings.fileStart, 0x1000);
  EXPECT_EQ(settings.fileEnd, 0x1FFF);
  // An unknown name reports failure and the type chosen before remains current.
  EXPECT_FALSE(SelectTypeByName("27C512"));
  EXPECT_EQ(settings.currentTypeIndex, 2);
}

TEST_F(TypeSelectTest, TypeLineWidthsAndTails) {
  ChipType damaged = MakeType("x", 2, 1, "AMD", "64K x 8 quick");
  // The line shows ten characters in spite of the length 12, so a damaged length byte neither
  // spills into the maker nor shifts the columns.
  damaged.bytes[ChipType::kNameOffset] = 12;  // more than the field holds
  std::copy_n("ABCDEFGHIJ", 10, damaged.bytes.begin() + 1);
  UseList(1, {MakeType("2764", 2, 0, "Intel", "8K x 8 NMOS"), damaged, MakeType("2716", 0, 2), MakeType("Q", 0, 7)});

  // Position 0 and positions beyond the list give 50 blanks, one fewer than a line with a VPP
  // value.
  EXPECT_EQ(TypeLine(0), std::string(50, ' '));
  EXPECT_EQ(TypeLine(1), " 2764        Intel       8K x 8 NMOS     VPP: 12.5V");
  EXPECT_EQ(TypeLine(1).size(), 51u);
  EXPECT_EQ(TypeLine(2), " ABCDEFGHIJ  AMD         64K x 8 quick   VPP:   21V");
  EXPECT_EQ(TypeLine(3).substr(40), " VPP:   25V");
  // Levels 0, 1 and 2 show as 12.5V, 21V and 25V; a level without a voltage, such as 7, shows a
  // question mark instead of reading past the known ones.
  EXPECT_EQ(TypeLine(4).substr(40), " VPP:     ?");
  EXPECT_EQ(TypeLine(5), std::string(50, ' ')) << "beyond the list";

  // The global mode picks the tail, not the record: the same records now end in the UES text,
  // which starts at column 40 without the blank that precedes VPP.
  settings.galMode = true;
  uesText = "V1.0";
  EXPECT_EQ(TypeLine(1), " 2764        Intel       8K x 8 NMOS    UES: V1.0");
  EXPECT_EQ(TypeLine(3).substr(40), "UES: V1.0");
}

TEST_F(TypeSelectTest, CurrentTypeFollowsItsRecordThroughInsertAndDelete) {
  UseList(1, NumberedTypes(5));
  ASSERT_TRUE(SelectType(3, true));

  ASSERT_TRUE(InsertType(2, MakeType("NEW"), settings.currentTypeIndex));
  EXPECT_EQ(settings.currentTypeIndex, 4);
  EXPECT_EQ(typeList.at(4).name(), "T3");
  ASSERT_TRUE(InsertType(7, MakeType("LAST"), settings.currentTypeIndex));
  EXPECT_EQ(typeList.count, 7);
  EXPECT_EQ(settings.currentTypeIndex, 4);

  DeleteType(1, settings.currentTypeIndex);
  EXPECT_EQ(settings.currentTypeIndex, 3);
  EXPECT_EQ(TypeLine(settings.currentTypeIndex).substr(1, 2), "T3");
  DeleteType(3, settings.currentTypeIndex);
  EXPECT_NE(settings.currentTypeIndex, 0) << "the copy of a deleted record stays current";
  EXPECT_EQ(settings.currentType.name(), "T3");
  EXPECT_EQ(CurrentTypeLine().substr(1, 2), "T3");
  DeleteType(1, settings.currentTypeIndex);
  DeleteType(1, settings.currentTypeIndex);
  EXPECT_NE(settings.currentTypeIndex, 0);
  EXPECT_EQ(typeList.count, 3);
  std::vector<std::string> names;
  for (const ChipType& r : ListRecords()) names.push_back(r.name());
  EXPECT_EQ(names, (std::vector<std::string>{"T4", "T5", "LAST"}));
}

}  // namespace
}  // namespace vk::test
