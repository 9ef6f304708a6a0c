// Every reader returns what it found and touches no global: a table of bad
// inputs with the fault, line and verdict each reader gives, while the data
// buffer, the fuse map, the UES text and the current type stay as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "buffer/buffer_bytes.h"
#include "buffer/data_buffer.h"
#include "buffer/fuse_map.h"
#include "files/binary_image.h"
#include "files/intel_hex_image.h"
#include "files/jedec_file.h"
#include "files/placed_data.h"
#include "files/srecord_image.h"
#include "settings/console/programmer_settings.h"
#include "support/temp_dir.h"

namespace vk::test {
namespace {

// ConsoleHex and BatchHex both take Intel HEX, but through different readers, ReadHexFile and
// ReadIntelHexImage, each opened with its own limits.
enum class Reader { ConsoleHex, BatchHex, SRecord, Binary, Jedec };

// What any reader's result says, in one shape.
struct Verdict {
  // Not the same as having a diagnostic: an empty binary file gives one and is still not faulty.
  bool faulty = false;
  bool placedData = false;
  std::vector<FileDiagnostic> diagnostics;
};

// An Intel HEX record with a correct checksum.
std::string HexRecord(unsigned count, unsigned address, unsigned type, const std::vector<unsigned>& data) {
  // count is written as given and not taken from data, so the caller keeps the two in step. The
  // format widths are minimums: a count above 0xFF or an address above 0xFFFF would lengthen the
  // line.
  char text[16];
  std::string line = ":";
  unsigned sum = count + (address >> 8) + (address & 0xFF) + type;
  std::snprintf(text, sizeof text, "%02X%04X%02X", count, address, type);
  line += text;
  for (unsigned b : data) {
    std::snprintf(text, sizeof text, "%02X", b);
    line += text;
    sum += b;
  }
  // The outer mask matters when the sum ends in 00: 0x100 would print as three digits.
  std::snprintf(text, sizeof text, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
  return line + text + "\r\n";
}

// STX, the fields, ETX and the transmission checksum of STX .. ETX, plus
// `adjust` (a wrong one when not 0).
std::string JedecText(const std::string& fields, unsigned adjust = 0) {
  const std::string text = "\x02" + fields + "\x03";
  unsigned sum = adjust;
  for (unsigned char c : text) sum += c;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04X", sum & 0xFFFF);
  return text + digits + "\r\n";
}

struct BadInput {
  const char* name;
  Reader reader;
  std::string text;
  FileFault fault;
  int line;  // of the diagnostic; 0 for the whole file
  bool faulty;
};

class ReaderResults : public ::testing::TestWithParam<BadInput> {
 protected:
  void SetUp() override {
    // One bank ends at 0xFFFF, so a case can pass the end of the buffer with a record or two.
    InitProgrammerSettings(AllocateDataBuffer(1));
    // From here on come the marks that ExpectNoGlobalTouched looks for again; the two lists must
    // be changed together.
    fuseMap.fill(1);
    uesText = "UNTOUCHED";
    settings.galKind = 1;
    settings.currentTypeIndex = 2;
    settings.fileStart = 0x1234;
    settings.fileEnd = 0x2345;
  }

  Verdict Run(Reader reader, const std::string& path) {
    const auto bufferEnd = static_cast<std::uint32_t>(settings.bufferEnd);
    if (reader == Reader::Binary) {
      platform::InputFile file;
      EXPECT_TRUE(file.Open(path));
      // Two bytes of room: a file of more does not fit.
      const ImageRead read = ReadBinaryImage(file, bufferEnd - 1, bufferEnd);
      return {read.faulty, !read.data.empty(), read.diagnostics};
    }
    const TextLimits limits = reader == Reader::SRecord ? SRecordImageLimits()
                              : reader == Reader::Jedec ? JedecFileLimits()
                                                        : IntelHexImageLimits();
    TextFileReader file;
    EXPECT_TRUE(file.Open(path, limits));
    RecordRules rules = ConsoleRecordRules(bufferEnd);
    if (reader != Reader::ConsoleHex) rules = RecordRules{bufferEnd};
    switch (reader) {
      case Reader::ConsoleHex:
      case Reader::BatchHex:
      case Reader::SRecord: {
        const ImageRead read =
            reader == Reader::SRecord ? ReadSRecordImage(file, rules) : ReadIntelHexImage(file, rules);
        return {read.faulty, !read.data.empty(), read.diagnostics};
      }
      case Reader::Jedec: {
        const JedecRead read = ReadJedecFile(file);
        return {read.faulty, read.fuseData, read.diagnostics};
      }
      case Reader::Binary: break;
    }
    return {};
  }

  void ExpectNoGlobalTouched() {
    // The counter is wider than 16 bits because the end is included: a 16-bit one would go from
    // 0xFFFF back to 0 and never finish.
    for (std::uint32_t a = 0; a <= static_cast<std::uint32_t>(settings.bufferEnd); ++a)
      if (ReadBufferByte(a) != 0xFF) {
        ADD_FAILURE() << "buffer byte " << a << " written";
        break;
      }
    for (std::uint8_t fuse : fuseMap)
      if (fuse != 1) {
        ADD_FAILURE() << "fuse map written";
        break;
      }
    EXPECT_EQ(uesText, "UNTOUCHED");
    EXPECT_EQ(settings.galKind, 1);
    EXPECT_EQ(settings.currentTypeIndex, 2);
    EXPECT_EQ(settings.fileStart, 0x1234);
    EXPECT_EQ(settings.fileEnd, 0x2345);
  }

  TempDir dir;
};

TEST_P(ReaderResults, NameTheFaultAndTouchNothing) {
  const BadInput& c = GetParam();
  const Verdict verdict = Run(c.reader, dir.Write("input", c.text));
  // Checked ahead of the ASSERT below, which ends the test when it fails and would hide a touched
  // global.
  ExpectNoGlobalTouched();
  EXPECT_EQ(verdict.faulty, c.faulty);
  ASSERT_EQ(verdict.diagnostics.size(), 1u);
  EXPECT_EQ(verdict.diagnostics[0].fault, c.fault);
  EXPECT_EQ(verdict.diagnostics[0].line, c.line);
  EXPECT_FALSE(verdict.diagnostics[0].text.empty());
}

const std::string kGood = HexRecord(1, 0x10, 0, {0x11});
const std::string kEnd = ":00000001FF\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, ReaderResults,
    ::testing::Values(
        BadInput{"ConsoleHexWithoutMark", Reader::ConsoleHex, kGood + "0100000011EE\r\n", FileFault::NoRecordMark, 2,
                 true},
        BadInput{"ConsoleHexBadDigit", Reader::ConsoleHex, ":01000000G1EE\r\n", FileFault::NotHexDigits, 1, true},
        BadInput{"ConsoleHexChecksum", Reader::ConsoleHex, kGood + ":0100200022BE\r\n", FileFault::ChecksumError, 2,
                 true},
        BadInput{"ConsoleHexBeyondOneBank", Reader::ConsoleHex, HexRecord(2, 0xFFFF, 0, {1, 2}),
                 FileFault::BeyondBuffer, 1, true},
        BadInput{"HexUnknownRecord", Reader::BatchHex, kGood + HexRecord(1, 0, 6, {0x11}), FileFault::UnknownRecordType,
                 2, true},
        BadInput{"BatchHexLineTooLong", Reader::BatchHex, ":" + std::string(700, '0') + "\n", FileFault::LineTooLong, 1,
                 true},
        BadInput{"BatchHexBeyondOneBank", Reader::BatchHex, HexRecord(2, 0, 4, {0, 1}) + kGood, FileFault::BeyondBuffer,
                 2, true},
        BadInput{"HexAddressRecordOfThreeBytes", Reader::BatchHex, kGood + HexRecord(3, 0, 4, {0, 1, 2}),
                 FileFault::BadAddressRecord, 2, true},
        // A file cut at a line boundary; the console's reader refuses it too.
        BadInput{"HexWithoutEndRecord", Reader::BatchHex, kGood + HexRecord(1, 0x11, 0, {0x22}), FileFault::NoEndRecord,
                 0, true},
        BadInput{"ConsoleHexWithoutEndRecord", Reader::ConsoleHex, kGood, FileFault::NoEndRecord, 0, true},
        BadInput{"HexEndRecordBehindAnEmptyLine", Reader::BatchHex, kGood + "\r\n" + kEnd, FileFault::NoRecordMark, 2,
                 true},
        // A record over an earlier record's data: the batch program refuses it,
        // wherever the second one starts.
        BadInput{"HexOverlap", Reader::BatchHex,
                 HexRecord(2, 0x10, 0, {1, 2}) + HexRecord(1, 0x20, 0, {3}) + HexRecord(2, 0x0F, 0, {4, 5}) + kEnd,
                 FileFault::Overlap, 3, true},
        BadInput{"HexOverlapThroughAnAddressRecord", Reader::BatchHex,
                 kGood + HexRecord(2, 0, 2, {0, 0}) + HexRecord(1, 0x10, 0, {6}) + kEnd, FileFault::Overlap, 3, true},
        BadInput{"SRecordOverlap", Reader::SRecord, "S1040010AA41\nS1050011BBCC62\nS1040010AA41\n", FileFault::Overlap,
                 3, true},
        BadInput{"SRecordCountMismatch", Reader::SRecord, "S1050000FF\n", FileFault::CountMismatch, 1, true},
        // S5 and S6 say how many data records came before them.
        BadInput{"SRecordS5CountTooHigh", Reader::SRecord, "S1040010AA41\nS5030002FA\nS9030000FC\n",
                 FileFault::RecordCount, 2, true},
        BadInput{"SRecordS5CountTooLow", Reader::SRecord, "S1040010AA41\nS1040011AA40\nS5030001FB\n",
                 FileFault::RecordCount, 3, true},
        BadInput{"SRecordS6Count", Reader::SRecord, "S1040010AA41\nS604000000FB\n", FileFault::RecordCount, 2, true},
        BadInput{"SRecordBeyondOneBank", Reader::SRecord, "S00600004844521B\nS2050C000011DD\n", FileFault::BeyondBuffer,
                 2, true},
        BadInput{"BinaryBeyondTheRoom", Reader::Binary, "abc", FileFault::DoesNotFit, 0, true},
        BadInput{"BinaryEmpty", Reader::Binary, "", FileFault::Empty, 0, false},
        BadInput{"JedecEmpty", Reader::Jedec, "", FileFault::NoFuseData, 0, false},
        BadInput{"JedecRandomBytes", Reader::Jedec, std::string("\x91\xFFQF2194*L0 1*\x1B\x7F", 16),
                 FileFault::NoFuseData, 0, false},
        BadInput{"JedecCountsButNoFuses", Reader::Jedec, "header\r\n" + JedecText("*QP20*QF2194*\r\n"),
                 FileFault::NoFuseData, 0, false},
        BadInput{"JedecTransmissionChecksum", Reader::Jedec, JedecText("*QP20*QF2194*F0*L0 1*\r\n", 1),
                 FileFault::TransmissionChecksum, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JedecRead, DeclaresKindCountsFusesAndChecksum) {
  InitProgrammerSettings(AllocateDataBuffer(1));
  ClearFuseMap();
  // Differs from the 2 the file leads to, so a reader that wrote the global would show.
  settings.galKind = 1;
  TempDir dir;
  // 2706 fuses are numbered 0 to 2705, so the second L field sets the last one and the third
  // points past the end.
  const std::string text = JedecText("*QP24*QF2706*F0*L0 101*L2705 1*L3001 1*\r\n");
  TextFileReader file;
  ASSERT_TRUE(file.Open(dir.Write("x.jed", text), JedecFileLimits()));
  const JedecRead read = ReadJedecFile(file);
  EXPECT_EQ(read.galKind, std::optional<std::uint16_t>(2));
  EXPECT_EQ(read.fuseCount, 2706);
  EXPECT_EQ(read.pinCount, 24);
  EXPECT_TRUE(read.fuseData);
  EXPECT_FALSE(read.faulty);
  EXPECT_TRUE(read.diagnostics.empty());
  // The text has no C field: this is the four digits after ETX, which JedecText worked out. The
  // ASSERT keeps the next line from reading an empty optional.
  ASSERT_TRUE(read.declaredChecksum.has_value());
  EXPECT_EQ(*read.declaredChecksum, read.textChecksum);
  EXPECT_EQ(read.fuses[0], 1);
  EXPECT_EQ(read.fuses[1], 0);
  EXPECT_EQ(read.fuses[2], 1);
  EXPECT_EQ(read.fuses[2705], 1);  // fuse 3001 lies beyond the map and is dropped
  EXPECT_EQ(settings.galKind, 1);
  EXPECT_EQ(fuseMap[0], 0);
}

// Placed bytes reach the buffer run by run, across the boundary between two
// 64 KB banks; a byte placed again wins and is told to the reader.
TEST(PlacedDataCopy, RunsCrossBanksAndLaterBytesWin) {
  InitProgrammerSettings(AllocateDataBuffer(2));
  const std::vector<std::uint8_t> run = {1, 2, 3, 4, 5, 6};
  PlacedData data;
  EXPECT_FALSE(data.PutBytes(0xFFFD, run));  // 0xFFFD .. 0x10002
  EXPECT_FALSE(data.Put(0x10003, 7));        // extends the run
  EXPECT_TRUE(data.Put(0xFFFE, 9));          // placed again: wins
  EXPECT_FALSE(data.PutBytes(0x20000 - 1, {run.data(), 1}));
  EXPECT_TRUE(data.PutBytes(0x10002, {run.data(), 2}));
  EXPECT_EQ(data.size(), 8u);
  EXPECT_EQ(data.lowest(), 0xFFFDu);
  EXPECT_EQ(data.highest(), 0x1FFFFu);
  std::vector<std::pair<std::uint32_t, std::size_t>> runs;
  data.ForEachRun([&](std::uint32_t address, std::span<const std::uint8_t> bytes) {
    runs.emplace_back(address, bytes.size());
    PutBufferBytes(dataBuffer, address, bytes);
  });
  EXPECT_EQ(runs, (std::vector<std::pair<std::uint32_t, std::size_t>>{{0xFFFD, 7}, {0x1FFFF, 1}}));
  const std::vector<std::uint8_t> expected = {1, 9, 3, 4, 5, 1, 2};
  for (std::uint32_t k = 0; k < expected.size(); ++k) EXPECT_EQ(ReadBufferByte(0xFFFD + k), expected[k]) << k;
  EXPECT_EQ(ReadBufferByte(0xFFFC), 0xFF);
  EXPECT_EQ(ReadBufferByte(0x10004), 0xFF);
  EXPECT_EQ(ReadBufferByte(0x1FFFF), 1);
}

}  // namespace
}  // namespace vk::test
