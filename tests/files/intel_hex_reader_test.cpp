#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "buffer/buffer_bytes.h"
#include "files/files_fixture.h"
#include "files/intel_hex_image.h"

namespace vk::test {
namespace {

std::string Hex2(unsigned value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value & 0xFF);
  return text;
}

// One record line with a correct checksum.
std::string Record(unsigned type, unsigned address, const std::vector<std::uint8_t>& data) {
  std::string line = ":" + Hex2(static_cast<unsigned>(data.size())) + Hex2(address >> 8) + Hex2(address) + Hex2(type);
  unsigned sum = static_cast<unsigned>(data.size()) + (address >> 8) + address + type;
  for (auto byte : data) {
    line += Hex2(byte);
    sum += byte;
  }
  return line + Hex2(0x100 - (sum & 0xFF)) + "\r\n";
}

std::vector<std::uint8_t> Bytes(int count, int first) {
  std::vector<std::uint8_t> bytes;
  for (int k = 0; k < count; ++k) bytes.push_back(static_cast<std::uint8_t>(first + k));
  return bytes;
}

const std::string kEnd = ":00000001FF\r\n";

struct Stored {
  std::uint32_t address;
  std::vector<std::uint8_t> bytes;
};

struct HexCase {
  const char* name;
  std::string text;
  std::vector<Stored> stored;  // everything else stays 0xFF
  bool faulty;
  int banks = 2;
};

// The reader on a file by the console's rules (its 255-character lines, the
// last record wins); its result is applied by the caller.
ImageRead ReadHex(const std::string& path) {
  TextFileReader file;
  EXPECT_TRUE(file.Open(path, IntelHexImageLimits())) << path;
  return ReadIntelHexImage(file, ConsoleRecordRules(static_cast<std::uint32_t>(settings.bufferEnd)));
}

class HexFileTest : public FilesTest, public ::testing::WithParamInterface<HexCase> {};

TEST_P(HexFileTest, StoresItsBytesAndReportsFaults) {
  const HexCase& c = GetParam();
  UseBanks(c.banks);
  const ImageRead read = ReadHex(dir.Write("case.HEX", c.text));
  ExpectBuffer(FreshModel());  // the reader itself writes no byte
  EXPECT_EQ(read.faulty, c.faulty);
  EXPECT_EQ(read.diagnostics.size(), c.faulty ? 1u : 0u);
  read.data.ForEachRun(std::bind_front(PutBufferBytes, std::ref(dataBuffer)));
  auto model = FreshModel();
  for (const auto& s : c.stored) {
    for (std::size_t k = 0; k < s.bytes.size(); ++k) model[s.address + k] = s.bytes[k];
  }
  ExpectBuffer(model);
}

std::string WithLowerCase(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

std::string BadChecksum(std::string line) {
  line[line.size() - 3] = line[line.size() - 3] == '0' ? '1' : '0';
  return line;
}

const std::vector<std::uint8_t> k16 = Bytes(16, 0x10);
const std::vector<std::uint8_t> kOther = Bytes(4, 0xA0);

INSTANTIATE_TEST_SUITE_P(
    Cases, HexFileTest,
    ::testing::Values(
        HexCase{"TwoRecordsAndEnd",
                Record(0, 0x1234, k16) + Record(0, 0x2000, kOther) + kEnd,
                {{0x1234, k16}, {0x2000, kOther}},
                false},
        HexCase{"EndRecordFirst", kEnd + Record(0, 0x100, k16), {}, false},
        // A file cut at a line boundary: what it placed stays, and it is faulty.
        HexCase{"NoEndRecord", Record(0, 0x100, k16), {{0x100, k16}}, true}, HexCase{"EmptyFile", "", {}, true},
        HexCase{"EmptyLineAbandonsTheRest",
                Record(0, 0x100, k16) + "\r\n" + Record(0, 0x200, kOther) + kEnd,
                {{0x100, k16}},
                true},
        HexCase{"BlankLastLineWithoutEndRecord", Record(0, 0x100, k16) + "\r\n", {{0x100, k16}}, true},
        HexCase{"WrongChecksumKeepsItsData",
                BadChecksum(Record(0, 0x100, k16)) + Record(0, 0x200, kOther) + kEnd,
                {{0x100, k16}},
                true},
        HexCase{"LineNotStartingWithMark", " " + Record(0, 0x100, k16) + Record(0, 0x200, kOther), {}, true},
        HexCase{"NonHexDigitStoredAsZero",
                ":04010000AAZZBBCC00\r\n" + Record(0, 0x200, kOther),
                {{0x100, {0xAA, 0x00, 0xBB, 0xCC}}},
                true},
        HexCase{
            "ShortRecordStoresZerosForMissingBytes", ":040100001122\r\n", {{0x100, {0x11, 0x22, 0x00, 0x00}}}, true},
        // 11 + 2 x 123 characters: the line is cut at 255, so the checksum is lost.
        HexCase{"Record123BytesLosesChecksum", Record(0, 0x300, Bytes(123, 0)), {{0x300, Bytes(123, 0)}}, true},
        HexCase{"Record122BytesFits", Record(0, 0x300, Bytes(122, 0)) + kEnd, {{0x300, Bytes(122, 0)}}, false},
        HexCase{
            "ExtendedLinearAddressFirst", ":020000040000FA\r\n" + Record(0, 0x100, k16) + kEnd, {{0x100, k16}}, false},
        HexCase{"LaterRecordWins",
                Record(0, 0x100, k16) + Record(0, 0x104, kOther) + kEnd,
                {{0x100, Bytes(4, 0x10)}, {0x104, kOther}, {0x108, Bytes(8, 0x18)}},
                false},
        HexCase{"LowerCaseDigits",
                WithLowerCase(Record(0, 0xABCD, Bytes(8, 0xE8)) + kEnd),
                {{0xABCD, Bytes(8, 0xE8)}},
                false},
        HexCase{"RecordAcrossBankBoundary", Record(0, 0xFFF8, k16) + kEnd, {{0xFFF8, k16}}, false},
        HexCase{"RecordBeyondOneBankBuffer",
                Record(0, 0xFFF8, k16) + Record(0, 0x10, kOther) + kEnd,
                {{0xFFF8, Bytes(8, 0x10)}},
                true,
                1},
        HexCase{
            "EndRecordWithAddressDoesNotEnd", ":00010001FE\r\n" + Record(0, 0x100, k16) + kEnd, {{0x100, k16}}, false},
        // Behind a type the format does not have, the byte after the type is
        // the checksum: a record of count 0 passes.
        HexCase{
            "UnknownRecordTypeWithoutData", ":00010006F9\r\n" + Record(0, 0x100, k16) + kEnd, {{0x100, k16}}, false},
        HexCase{"EmptyDataRecordAtZeroEnds", ":0000000000\r\n" + Record(0, 0x100, k16), {}, false},
        HexCase{"UnknownRecordTypeWithData", ":0400000600001234B0\r\n" + Record(0, 0x100, k16) + kEnd, {}, true},
        HexCase{"CtrlZEndsTheFile",
                Record(0, 0x100, k16) + kEnd + "\x1A" + Record(0, 0x200, kOther),
                {{0x100, k16}},
                false},
        HexCase{"CtrlZBeforeTheEndRecord",
                Record(0, 0x100, k16) + "\x1A" + Record(0, 0x200, kOther) + kEnd,
                {{0x100, k16}},
                true},
        HexCase{"LineFeedOnlyLines", ":0401000001020304F1\n:00000001FF\n", {{0x100, {1, 2, 3, 4}}}, false},
        // A line longer than the longest valid record (521 characters) ends
        // the read as faulty at once; up to that length the rest of a line
        // beyond 255 characters is only lost.
        HexCase{
            "HugeLineEndsTheReadAtOnce", ":10" + std::string(1 << 20, '0') + "\r\n" + Record(0, 0x100, k16), {}, true},
        HexCase{"LineOfTheLongestRecordsLengthIsRead",
                ":0401000001020304F1" + std::string(521 - 19, ' ') + "\r\n" + Record(0, 0x200, k16) + kEnd,
                {{0x100, {1, 2, 3, 4}}, {0x200, k16}},
                false},
        HexCase{"OneCharacterLongerIsFaulty",
                ":0401000001020304F1" + std::string(522 - 19, ' ') + "\r\n" + Record(0, 0x200, k16) + kEnd,
                {},
                true}),
    [](const ::testing::TestParamInfo<HexCase>& info) { return std::string(info.param.name); });

// The reader takes the file in 64 KB pieces: a CR LF split between two of
// them is still one line end.
TEST_F(FilesTest, LineEndSplitAcrossTheReadBuffer) {
  std::string text;
  for (unsigned k = 0; k < 1455; ++k) text += Record(0, k * 16, k16);
  text.erase(text.size() - 2, 1);  // one LF-only line puts the next CR at 0xFFFF
  text += Record(0, 1455 * 16, Bytes(25, 0x40));
  ASSERT_EQ(text.substr(0xFFFF, 2), "\r\n");
  text += Record(0, 0x8000, kOther) + kEnd;
  const ImageRead read = ReadHex(dir.Write("split.HEX", text));
  EXPECT_FALSE(read.faulty);
  read.data.ForEachRun(std::bind_front(PutBufferBytes, std::ref(dataBuffer)));
  EXPECT_EQ(ReadBufferByte(1455 * 16 + 24), 0x40 + 24);
  EXPECT_EQ(ReadBufferByte(0x8003), kOther[3]);
}

}  // namespace
}  // namespace vk::test
