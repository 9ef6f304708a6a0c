#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "buffer/fuse_map.h"
#include "shell/console_files_fixture.h"
#include "shell/data_file_commands.h"
#include "support/load_sources.h"
#include "support/test_paths.h"
#include "types/type_list.h"

namespace vk::test {
namespace {

const char* const kGalNames[] = {"GAL16V8", "GAL16V8A", "GAL20V8", "GAL20V8A"};

// GAL.TYP as shipped: the four kinds as its first records, in kind order.
void LoadGalTypes(int records) {
  InitTypeList();
  for (int k = 0; k < records; ++k) {
    ChipType type;
    type.SetText(ChipType::kNameOffset, ChipType::kNameMax, kGalNames[k]);
    type.SetWord(ChipType::kChipKindOffset, static_cast<std::uint16_t>(k));
    InsertType(k + 1, type, settings.currentTypeIndex);
  }
}

// STX, the fields, ETX and the transmission checksum of everything from STX
// to ETX (or the given checksum text).
std::string Jedec(const std::string& fields, const char* checksum = nullptr) {
  // STX and ETX count in the sum: for the single field "*" it is 02 + 2A + 03 = 2F, written as
  // "002F".
  std::string text = "\x02" + fields + "\x03";
  unsigned sum = 0;
  for (unsigned char c : text) sum += c;
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04X", sum & 0xFFFF);
  // The header holds text that looks like fields, to show that nothing before STX is read or
  // summed.
  return "header before STX: L0 1111 QF9*\r\n" + text + (checksum ? checksum : digits) + "\r\n";
}

// The UES fuses of a GAL16V8 (base 2048 + 8) spelling text, first fuse as bit 7.
std::string UesFuses(const std::string& text) {
  // "V" is 56 hex and gives 01010110 for fuses 2056 to 2063.
  std::string fuses;
  for (unsigned char c : text) {
    for (int bit = 7; bit >= 0; --bit) fuses += (c >> bit) & 1 ? '1' : '0';
  }
  return "L2056 " + fuses + "*\r\n";
}

// Runs are laid over an all-zero map in order, so a later run can override part of an earlier one.
struct Fuses {
  int first;
  std::string values;  // "0" / "1" from first on
};

struct JedecCase {
  const char* name;
  std::string text;
  std::vector<Fuses> fuses;  // all others 0
  int kind;                  // galKind afterwards (before: 1, GAL16V8A current)
  bool warning;
  std::string ues = std::string(8, '\0');
  bool noTypeChosen = false;  // before: galKind 1 but no type current, so the file's counts choose
};

// Starts with GAL16V8A current and a map full of ones, so that both a cleared map and a changed
// kind can be told from an untouched one.
class JedecFixture : public ConsoleFilesTest {
 protected:
  void SetUp() override {
    ConsoleFilesTest::SetUp();
    settings.galMode = true;
    // The list must be filled before typeList.at(2) is taken from it below.
    LoadGalTypes(4);
    settings.galKind = 1;
    settings.currentTypeIndex = 2;
    settings.currentType = typeList.at(2);
    fuseMap.fill(1);  // the reader starts from a cleared map
  }
};

// The parameter is added in a class of its own, so that JedecFixture stays usable for the plain
// TEST_F cases.
class JedecTest : public JedecFixture, public ::testing::WithParamInterface<JedecCase> {};

TEST_P(JedecTest, ReadsFusesKindUesAndChecksum) {
  const JedecCase& c = GetParam();
  settings.fileName = dir.Write("case.jed", c.text);
  if (c.noTypeChosen) settings.currentTypeIndex = 0;
  LoadJedecFile();
  std::array<std::uint8_t, kFuseCount> expected{};
  for (const auto& run : c.fuses) {
    for (std::size_t k = 0; k < run.values.size(); ++k) expected[run.first + k] = run.values[k] == '1';
  }
  for (int f = 0; f < kFuseCount; ++f) {
    if (fuseMap[f] != expected[f]) {
      ADD_FAILURE() << "fuse " << f << " is " << int{fuseMap[f]};
      break;
    }
  }
  EXPECT_EQ(settings.galKind, c.kind);
  EXPECT_EQ(settings.currentTypeIndex, c.kind + 1);
  EXPECT_EQ(settings.currentType, typeList.at(c.kind + 1));
  EXPECT_EQ(uesText, c.ues);
  if (c.warning) {
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"File-Checksummenfehler"});
    if (!boxes.empty()) {
      EXPECT_EQ(boxes[0].options, mfWarning | mfOKButton);
    }
  } else {
    EXPECT_TRUE(boxes.empty());
  }
}

// 20 pins and 2194 fuses together mean kind 0, and F0 makes 0 the default state.
const std::string k16 = "*QP20*QF2194*F0*";

INSTANTIATE_TEST_SUITE_P(
    Cases, JedecTest,
    ::testing::Values(
        JedecCase{"Gal16V8", Jedec(k16 + "L0000 0101*L2193 1*\r\n"), {{0, "0101"}, {2193, "1"}}, 0, false},
        JedecCase{"CountsInEitherOrder", Jedec("*QF2194*QP20*L0010 11*"), {{10, "11"}}, 0, false},
        JedecCase{"Gal20V8", Jedec("*QF2706*QP24*F0*L2705 1*"), {{2705, "1"}}, 2, false, std::string(8, '\0'), true},
        JedecCase{
            "UnknownCountsKeepTheKind", Jedec("*QF2194*QP24*L0 1*"), {{0, "1"}}, 1, false, std::string(8, '\0'), true},
        JedecCase{"DefaultStateOne",
                  Jedec(k16 + "F1*L0004 0*"),
                  {{0, std::string(2194, '1')}, {4, "0"}},
                  0,
                  false,
                  std::string(8, '\xFF')},
        JedecCase{"DefaultBeforeFuseCountSetsNothing", Jedec("*F1*QP20*QF2194*L0 1*"), {{0, "1"}}, 0, false},
        JedecCase{"LargeFuseCountStopsAtTheMap",
                  Jedec("*QF9999*F1*"),
                  {{0, std::string(3001, '1')}},
                  1,
                  false,
                  std::string(8, '\xFF'),
                  true},
        // Fuse numbers count whole, whatever their width: 65536 is not fuse 0.
        JedecCase{"FusesBeyondTheMapDropped",
                  Jedec("*L2998 11111*L65535 11*L65536 01*L4294967297 1*L99999999999999999999 1*"),
                  {{2998, "111"}},
                  1,
                  false},
        JedecCase{"FuseListOverSeveralLines",
                  Jedec(k16 + "L0032\r\n1111 0000\r\n  11\r\n0*"),
                  {{32,
                    "1111000011"
                    "0"}},
                  0,
                  false},
        JedecCase{"FieldsGCAndPAreRead", Jedec(k16 + "G0*C1234*P 1 2 3*L0 1*"), {{0, "1"}}, 0, false},
        JedecCase{"QvEndsReading", Jedec(k16 + "L0 1*QV0*L1 1*", "0000"), {{0, "1"}}, 0, false},
        JedecCase{"BadDecimalEndsReading", Jedec(k16 + "L0 1*GX*L1 1*", "0000"), {{0, "1"}}, 0, false},
        JedecCase{"LetterInDecimalEndsReading", Jedec(k16 + "L1A 1*L2 1*", "0000"), {}, 0, false},
        JedecCase{
            "NoteFieldIsSkipped", Jedec("*N GALMODE CLOCKED, Q-PINS: F L P*" + k16 + "L0 1*"), {{0, "1"}}, 0, false},
        JedecCase{"WrongChecksum", Jedec(k16 + "L0 1*", "1234"), {{0, "1"}}, 0, true},
        // The standard's value for a checksum that was not computed.
        JedecCase{"DummyChecksum", Jedec(k16 + "L0 1*", "0000"), {{0, "1"}}, 0, false},
        JedecCase{"ZeroThatIsNotTheDummy", Jedec(k16 + "L0 1*", "0"), {{0, "1"}}, 0, true},
        JedecCase{"LowerCaseChecksum", Jedec(k16, "abcd"), {}, 0, true},
        JedecCase{"NoStx",
                  "QP20*QF2194*L0 1111*\x03"
                  "0000",
                  {},
                  1,
                  false},
        JedecCase{"EndsAtCtrlZ", Jedec(k16 + "L0 1*\x1AL1 1*"), {{0, "1"}}, 0, false},
        JedecCase{"UesText",
                  Jedec(k16 + UesFuses("VELDRA12")),
                  {{2056, UesFuses("VELDRA12").substr(6, 64)}},
                  0,
                  false,
                  "VELDRA12"}),
    [](const ::testing::TestParamInfo<JedecCase>& info) { return std::string(info.param.name); });

// Nothing that is not a fuse file of a sensible size is read: the fuse map,
// the kind and the current type stay as they were, and a box says why.
TEST_F(JedecFixture, AnythingButAFuseFileChangesNothing) {
  for (const LoadSourceCase& source : LoadSourceCases()) {
    if (std::string(source.what) == "empty file") continue;  // an empty fuse file clears the map, as any
    SCOPED_TRACE(source.what);
    TempDir here;
    ASSERT_EQ(source.make(here, "x.jed"), "");
    const auto load = [&] {
      fuseMap.fill(1);
      boxes.clear();
      settings.fileName = here / "x.jed";
      LoadJedecFile();
      const bool said = boxes.size() == 1 && boxes[0].text.starts_with("Datei ");
      return fuseMap[100] == 1 && settings.galKind == 1 && settings.currentTypeIndex == 2 && said ? 0 : 1;
    };
    EXPECT_EQ(source.unreadable ? ReadAsNobody(load) : load(), 0);
  }
}

TEST_F(JedecFixture, FileThatCannotBeOpenedChangesNothing) {
  settings.fileName = dir / "missing.jed";
  EXPECT_FALSE(LoadJedecFile());
  EXPECT_EQ(fuseMap[100], 1);
  EXPECT_EQ(settings.galKind, 1);
  EXPECT_EQ(settings.currentTypeIndex, 2);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Datei " + dir / "missing.jed" + " nicht gefunden!"});
}

TEST_F(JedecFixture, ShortTypeListMakesNoTypeCurrent) {
  LoadGalTypes(2);
  settings.currentTypeIndex = 0;
  settings.fileName = dir.Write("20v8.jed", Jedec("*QF2706*QP24*F0*"));
  LoadJedecFile();
  EXPECT_EQ(settings.galKind, 2);
  EXPECT_EQ(settings.currentTypeIndex, 0);
}

// The fuse checksum of a file: the 16-bit sum of its fuses taken as bytes,
// fuse 8k as bit 0 of byte k.
std::uint16_t FuseChecksum(int fuseCount) {
  // With fuses 0 and 9 set, byte 0 is 1 and byte 1 is 2, so the sum is 3.
  unsigned sum = 0;
  for (int byte = 0; byte * 8 < fuseCount; ++byte) {
    unsigned value = 0;
    // The second condition ends the last byte early: 2194 fuses are 274 full bytes and two bits.
    // The shift relies on the map holding 0 or 1 per fuse.
    for (int bit = 0; bit < 8 && byte * 8 + bit < fuseCount; ++bit) value |= fuseMap[byte * 8 + bit] << bit;
    sum += value;
  }
  return static_cast<std::uint16_t>(sum);
}

// The four hex digits of the file's C field ("*", blanks or line ends, "C").
std::string FuseChecksumField(const std::string& text) {
  // Tries the stars one after the other until a C follows: "*C1A2B" gives "1A2B". Near the end of
  // the text fewer than four characters may come back, so the caller checks the length.
  for (std::size_t star = text.find('*'); star != std::string::npos; star = text.find('*', star + 1)) {
    std::size_t at = text.find_first_not_of(" \r\n", star + 1);
    if (at != std::string::npos && text[at] == 'C') return text.substr(at + 1, 4);
  }
  return "";
}

// Files made by GAL assemblers: the kind comes from the file, the fuses give
// the file's own fuse checksum, and no transmission checksum is reported (the
// dummy 0000 of most of them means "not computed").
TEST_F(JedecFixture, RealAssemblerFilesLoad) {
  const std::filesystem::path folder = TestDataDir() + "/jedec";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << test::MissingTestDataNotice(folder.string());
  int files = 0;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(item.path().filename().string());
    ++files;
    boxes.clear();
    settings.galKind = 2;
    settings.currentTypeIndex = 0;
    settings.fileName = platform::Cp437(item.path().string());
    LoadJedecFile();
    EXPECT_EQ(settings.galKind, 0);
    EXPECT_EQ(settings.currentTypeIndex, 1);
    std::ifstream in(item.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string fuseSum = FuseChecksumField(text);
    ASSERT_EQ(fuseSum.size(), 4u);
    EXPECT_EQ(FuseChecksum(2194), std::stoi(fuseSum, nullptr, 16));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  }
  EXPECT_GT(files, 0);
}

// A chosen type stays chosen: a fuse file whose counts are another kind's is
// refused with a box that names both, and nothing of it reaches the map.
TEST_F(JedecFixture, FileOfAnotherKindThanTheChosenTypeIsRefused) {
  const struct {
    int chosen;  // type list position of the current type
    std::string fields;
    const char* box;
  } cases[] = {
      {2, "*QF2706*QP24*F0*L0 1*", "Die Datei ist für GAL20V8, gewählt ist GAL16V8A!"},
      {1, "*QP24*F0*L0 1*", "Die Datei ist für GAL20V8, gewählt ist GAL16V8!"},
      {3, "*QP20*QF2194*F0*L0 1*", "Die Datei ist für GAL16V8, gewählt ist GAL20V8!"},
      {4, "*QF2194*L0 1*", "Die Datei ist für GAL16V8, gewählt ist GAL20V8A!"},
      {1, "*QF5892*QP24*F0*", "Die Datei (QF5892, QP24) passt nicht zu GAL16V8!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    fuseMap.fill(1);
    boxes.clear();
    settings.currentTypeIndex = static_cast<std::uint16_t>(c.chosen);
    settings.currentType = typeList.at(c.chosen);
    settings.galKind = static_cast<std::uint16_t>(c.chosen - 1);
    settings.fileName = dir.Write("other.jed", Jedec(c.fields));
    LoadJedecFile();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
    EXPECT_TRUE(std::all_of(fuseMap.begin(), fuseMap.end(), [](std::uint8_t f) { return f == 1; }));
    EXPECT_EQ(settings.currentTypeIndex, c.chosen);
    EXPECT_EQ(settings.galKind, c.chosen - 1);
  }
}

}  // namespace
}  // namespace vk::test
