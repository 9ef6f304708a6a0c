// `types` and `info`: the type files the console would load, searched by
// pattern and adapter, shown as text and JSON, without a card.
#include <gtest/gtest.h>

#include <fstream>

#include "batch/batch_runner.h"
#include "batch/type_listing.h"
#include "support/test_paths.h"

namespace vk::test {
namespace {

// The type names of a listing, one a line, in order.
std::vector<std::string> Names(const std::string& listing) {
  std::vector<std::string> names;
  std::size_t from = 0;
  while (from < listing.size()) {
    const std::size_t end = listing.find('\n', from);
    const std::string line = listing.substr(from, end - from);
    // Type rows are indented by two spaces and file headings are not, so headings are skipped. The
    // name runs from column 2 to the next space: "  27C256 Intel" finds the space at 8 and takes 6
    // characters.
    if (line.rfind("  ", 0) == 0) names.push_back(line.substr(2, line.find(' ', 2) - 2));
    from = end + 1;
  }
  return names;
}

// Builds one type record in memory. progTime counts tenths of a millisecond, so 5 means 0.5 ms;
// limit is the highest number of pulses and factor scales the over-programming pulse.
ChipType Record(const std::string& name, std::uint16_t progTime, std::uint16_t limit, std::uint16_t factor,
                std::uint16_t kind) {
  ChipType t;
  t.SetText(ChipType::kNameOffset, ChipType::kNameMax, name);
  t.SetText(ChipType::kMakerOffset, ChipType::kMakerMax, "Test");
  t.SetText(ChipType::kDescriptionOffset, ChipType::kDescriptionMax, "own type");
  t.SetWord(ChipType::kProgTimeOffset, progTime);
  t.SetWord(ChipType::kMaxProgCyclesOffset, limit);
  t.SetWord(ChipType::kOverprogFactorOffset, factor);
  // Level 1 is what info shows as 21 V in the start directory test.
  t.SetWord(ChipType::kVppLevelOffset, 1);
  t.SetWord(ChipType::kVccProgOffset, 0);
  t.SetWord(ChipType::kChipKindOffset, kind);
  return t;
}

// Records follow each other with no header or separator, so a record's number comes from its
// position alone. No records give an empty file.
std::string FileOf(const std::vector<ChipType>& records) {
  std::string bytes;
  for (const ChipType& r : records) bytes.append(r.bytes.begin(), r.bytes.end());
  return bytes;
}

// Matching ignores case and may begin anywhere in the name; * stands for any run of characters and
// ? for exactly one. A search that finds nothing exits with 1.
TEST(TypeCatalog, PatternsAndAdaptersChooseFromTheShippedFiles) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> names;
  };
  // Expected names stand in listing order, not sorted: in the last case 27C210 comes after
  // AM27C256 because the 16-bit types are listed after the 8-bit ones.
  const Case cases[] = {
      {{"types", "27c0"}, 0, {"27C010", "27C020"}},
      {{"types", "am27C"}, 0, {"AM27C256", "AM27C512"}},
      // A substring: "27C*56" also finds the name that starts with AM.
      {{"types", "27C*56"}, 0, {"27C256", "AM27C256"}},
      {{"types", "?m27c2"}, 0, {"AM27C256"}},
      {{"types", "gal*a"}, 0, {"GAL16V8A", "GAL20V8A"}},
      {{"types", "27C", "--adapter", "16bit"}, 0, {"27C1024", "27C210"}},
      {{"types", "--adapter=gang", "2732"}, 0, {"2732", "2732A"}},
      {{"types", "27", "--adapter", "gal"}, 1, {}},
      {{"types", "27C2??"}, 0, {"27C256", "AM27C256", "27C210"}},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    // A new directory without type files for each case, so the shipped files are the ones
    // searched.
    TempDir dir;
    const BatchRun run = RunBatch(dir, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(Names(run.out), c.names) << run.out;
  }
  TempDir dir;
  const BatchRun all = RunBatch(dir, {"types"});
  // Counts the names of all shipped files together; adding or removing a shipped type changes this
  // number and the 17 in the next test.
  EXPECT_EQ(Names(all.out).size(), 22u) << all.out;
  EXPECT_NE(all.out.find(BinaryDir() + "/types/GAL.TYP (GAL adapter):\n"), std::string::npos) << all.out;
}

TEST(TypeCatalog, TheStartDirectorysFileComesBeforeTheShippedOne) {
  TempDir dir;
  // The file replaces the shipped one of the same name as a whole; the two are not merged.
  dir.Write("EPROM16B.TYP", FileOf({Record("MY1024", 5, 10, 2, 0)}));
  // An empty file of the family is the family's list: no GAL types at all.
  dir.Write("GAL.TYP", "");
  const BatchRun run = RunBatch(dir, {"types"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> names = Names(run.out);
  // Of the 22 shipped names, the 6 in the two replaced files drop out and MY1024 comes in: 22 - 6
  // + 1 = 17.
  ASSERT_EQ(names.size(), 17u) << run.out;
  // The 16-bit list comes last here because the GAL list after it is empty.
  EXPECT_EQ(names.back(), "MY1024");
  EXPECT_NE(run.out.find(dir / "EPROM16B.TYP (16-bit adapter):\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("GAL.TYP"), std::string::npos) << run.out;

  const BatchRun info = RunBatch(dir, {"info", "my1024"});
  EXPECT_EQ(info.exitCode, 0) << info.err;
  EXPECT_NE(info.out.find("programming voltage:      21 V\n"), std::string::npos) << info.out;
  // Records are numbered from 1, so the only record in the file is record 1.
  EXPECT_NE(info.out.find("type file:                " + (dir / "EPROM16B.TYP") + " (record 1)\n"), std::string::npos)
      << info.out;
}

TEST(TypeCatalog, ATypeFileThatCannotBeReadIsAFileError) {
  TempDir dir;
  // A directory under the file's name cannot be read as a file, whatever rights the user has. The
  // shipped file does hold 27C256, so exit code 3 also shows that there is no falling back to it.
  dir.MakeDir("EPROM08B.TYP");
  for (const char* command : {"types", "info"}) {
    SCOPED_TRACE(command);
    const BatchRun run = RunBatch(dir, {command, "27C256"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find(dir / "EPROM08B.TYP: the type file cannot be read"), std::string::npos) << run.err;
  }
}

TEST(TypeCatalog, InfoGivesEveryFactAsTextAndJson) {
  TempDir dir;
  const std::string file = BinaryDir() + "/types/EPROM08B.TYP";
  const BatchRun json = RunBatch(dir, {"info", "27c256", "--json"});
  EXPECT_EQ(json.exitCode, 0) << json.err;
  EXPECT_EQ(json.out,
            "{\"name\":\"27C256\",\"maker\":\"Intel\",\"description\":\"32K x 8 CMOS\",\"adapters\":[\"standard\","
            "\"gang\"],\"kind\":\"27256\",\"organisation\":\"32K x 8\",\"bytes\":32768,\"vppVolts\":12.5,"
            "\"vccProgrammingVolts\":6,\"pulse\":{\"algorithm\":\"intelligent\",\"timeMs\":1,\"limit\":25,"
            "\"overprogrammingFactor\":3,\"words\":\"pulses of 1 ms until the location reads back, at most 25, then "
            "one over-programming pulse of 3 x the pulses given x 1 ms\"},\"file\":\"" +
                file + "\",\"record\":10}\n");

  const BatchRun gal = RunBatch(dir, {"info", "GAL20V8A", "--json"});
  EXPECT_NE(gal.out.find("\"kind\":\"GAL20V8A\",\"organisation\":\"2706 fuses\",\"fuses\":2706,"), std::string::npos)
      << gal.out;

  const BatchRun list = RunBatch(dir, {"types", "27c1024", "--json"});
  EXPECT_EQ(list.out.front(), '[');
  EXPECT_NE(list.out.find("\"organisation\":\"64K x 16\",\"bytes\":131072,"), std::string::npos) << list.out;
  const BatchRun none = RunBatch(dir, {"types", "nothing", "--json"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.out, "[]\n");
}

TEST(TypeCatalog, PulseAlgorithmInWords) {
  struct Case {
    std::uint16_t progTime, limit, factor;
    const char* name;
    const char* words;
  };
  // Times are tenths of a millisecond: 500 reads as 50 ms and 25 as 2.5 ms. In the last case 1000
  // x 100 = 100000 leaves 34464 in 16 bits, which is -31072 as a signed number, so the name is
  // "quick pulse" although the factor is not 0.
  const Case cases[] = {
      {500, 1, 0, "single pulse", "one pulse of 50 ms a location, no over-programming pulse"},
      {10, 25, 3, "intelligent",
       "pulses of 1 ms until the location reads back, at most 25, then one over-programming pulse of 3 x the pulses "
       "given x 1 ms"},
      {1, 25, 0, "quick pulse",
       "pulses of 0.1 ms until the location reads back, at most 25, no over-programming pulse"},
      // The counter is compared for equality: 0 is met only when it wraps.
      {25, 0, 0, "quick pulse",
       "pulses of 2.5 ms until the location reads back, at most 65536 (limit 0), no over-programming pulse"},
      // 1000 x 100 cut to 16 bits is negative: the pass gives no
      // over-programming pulse, so none is promised.
      {1000, 10, 100, "quick pulse",
       "pulses of 100 ms until the location reads back, at most 10, no over-programming pulse"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    // Only the three pulse words vary; name and kind stay the same, so a difference in the text
    // comes from the pulse values.
    const batch::PulseAlgorithm a = batch::DescribePulses(Record("X", c.progTime, c.limit, c.factor, 4));
    EXPECT_EQ(a.name, c.name);
    EXPECT_EQ(a.words, c.words);
  }
}

}  // namespace
}  // namespace vk::test
