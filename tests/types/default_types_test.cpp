#include <gtest/gtest.h>

#include <fstream>

#include "support/test_paths.h"
#include "type_fixture.h"
#include "types/console/console_types.h"
#include "types/chip_kinds.h"
#include "types/type_table.h"

namespace vk::test {
namespace {

class DefaultTypesTest : public TypeFixture {
 protected:
  void SetUp() override {
    TypeFixture::SetUp();
    std::ifstream in(SourceDir() + "/data/types/chip_types.txt");
    // A fatal failure in SetUp makes gtest skip the test body, so no test works on an unread
    // table.
    ASSERT_TRUE(in);
    table = ReadTypeTable(in);
    ASSERT_EQ(table.error, "");
    SetShippedTypesDir(BinaryDir() + "/types");
  }
  TypeTable table;
};

TEST_F(DefaultTypesTest, GeneratedFilesHoldWhatTheTableSays) {
  for (std::uint16_t file : {kEpromTypeFile, kWideTypeFile, kGalTypeFile}) {
    SCOPED_TRACE(TypeFileName(file));
    settings.typeFileNo = file;
    LoadTypeList();
    EXPECT_EQ(typeList.loadedFileNo, file);
    std::vector<ChipType> expected = RecordsOfFile(table, file);
    // Without this, a file that is empty on both sides would pass the comparison below.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(ListRecords(), expected);
  }
}

TEST_F(DefaultTypesTest, TableCarriesTheMakersAlgorithms) {
  // Returns a pointer into table.entries, valid while the table stays unchanged, or null when no
  // entry has the name.
  auto find = [&](const std::string& name) -> const ChipType* {
    for (const auto& e : table.entries)
      if (e.record.name() == name) return &e.record;
    return nullptr;
  };
  // Times are in tenths of a millisecond: 500 is 50 ms. vpp counts 12.5V, 21V, 25V from 0 and vcc
  // counts 5V, 6V. kind counts within the type's own file, so 2716 and 27C1024 both have 0.
  struct {
    const char* name;
    int progTime, limit, factor, vpp, vcc, kind;
  } cases[] = {{"2716", 500, 1, 0, 2, 0, 0},   {"2732A", 500, 1, 0, 1, 0, 1},   {"27C64", 10, 25, 3, 0, 1, 2},
               {"27C256", 10, 25, 3, 0, 1, 4}, {"AM27C256", 1, 25, 0, 0, 1, 4}, {"27C010", 1, 25, 0, 0, 1, 6},
               {"27C020", 1, 25, 0, 0, 1, 7},  {"27C1024", 1, 25, 0, 0, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ChipType* r = find(c.name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->progTime(), c.progTime);
    EXPECT_EQ(r->maxProgCycles(), c.limit);
    EXPECT_EQ(r->overprogFactor(), c.factor);
    EXPECT_EQ(r->vppLevel(), c.vpp);
    EXPECT_EQ(r->vccProg(), c.vcc);
    EXPECT_EQ(r->chipKind(), c.kind);
  }
}

TEST_F(DefaultTypesTest, GalFileStartsWithTheFourKindsInOrder) {
  std::vector<ChipType> gal = RecordsOfFile(table, kGalTypeFile);
  ASSERT_GE(gal.size(), 4u);
  const char* names[] = {"GAL16V8", "GAL16V8A", "GAL20V8", "GAL20V8A"};
  for (int kind = 0; kind < 4; ++kind) {
    EXPECT_EQ(gal[static_cast<std::size_t>(kind)].name(), names[kind]);
    EXPECT_EQ(gal[static_cast<std::size_t>(kind)].chipKind(), kind);
  }
}

TEST(TypeTableTest, BadLinesAreReportedWithTheirNumber) {
  struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"ABCDEFGHIJK | x | y | 1 | 25 | 3 | 12.5V | 6V | 2764", "line 2: name too long"},
      {"A | x | y | 100.1 | 25 | 3 | 12.5V | 6V | 2764", "line 2: pulse time must be 0 to 100 ms"},
      {"A | x | y | nan | 25 | 3 | 12.5V | 6V | 2764", "line 2: pulse time must be 0 to 100 ms"},
      {"A | x | y | inf | 25 | 3 | 12.5V | 6V | 2764", "line 2: pulse time must be 0 to 100 ms"},
      {"A | x | y | -0.1 | 25 | 3 | 12.5V | 6V | 2764", "line 2: pulse time must be 0 to 100 ms"},
      {"A | x | y | 1 | 101 | 3 | 12.5V | 6V | 2764", "line 2: pulse limit and factor must be 0 to 100"},
      {"A | x | y | 1 | 25 | 101 | 12.5V | 6V | 2764", "line 2: pulse limit and factor must be 0 to 100"},
      {"A | x | y | 1 | 25 | 3 | 12V | 6V | 2764", "line 2: VPP must be 12.5V, 21V or 25V"},
      {"A | x | y | 1 | 25 | 3 | 12.5V | 6V | 2766", "line 2: unknown kind 2766"},
      {"A | x | y | 1 | 25 | 3 | 12.5V | 6V", "line 2: 9 columns expected"},
  };
  for (const auto& c : cases) {
    std::istringstream in(std::string("# comment\n") + c.line + "\n");
    EXPECT_EQ(ReadTypeTable(in).error, c.error) << c.line;
  }
  std::istringstream good("Ä27 | x | y | 0.05 | 0 | 0 | 25V | 5V | 271024\n");
  TypeTable table = ReadTypeTable(good);
  ASSERT_EQ(table.entries.size(), 1u);
  EXPECT_EQ(table.entries[0].typeFileNo, kWideTypeFile);
  EXPECT_EQ(table.entries[0].record.name(),
            "\x8e"
            "27");
  EXPECT_EQ(table.entries[0].record.progTime(), 1) << "0.5 tenths round away from zero";
  // 100 is within every range, as the type editor takes it.
  std::istringstream top("A | x | y | 100 | 100 | 100 | 12.5V | 6V | 2764\n");
  table = ReadTypeTable(top);
  ASSERT_EQ(table.entries.size(), 1u) << table.error;
  EXPECT_EQ(table.entries[0].record.progTime(), 1000);
  EXPECT_EQ(table.entries[0].record.maxProgCycles(), 100);
  EXPECT_EQ(table.entries[0].record.overprogFactor(), 100);
  std::istringstream half("A | x | y | 1.15 | 25 | 3 | 12.5V | 6V | 2764\n");
  table = ReadTypeTable(half);
  ASSERT_EQ(table.entries.size(), 1u);
  EXPECT_EQ(table.entries[0].record.progTime(), 12) << "11.5 tenths, exactly";
}

}  // namespace
}  // namespace vk::test
