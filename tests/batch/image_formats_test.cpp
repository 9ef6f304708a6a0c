// The batch program's file formats, in process: round trips through the data
// buffer, the faults a reader must name with their line, files from srec_cat,
// and JEDEC files that the console's reader takes back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <utility>

#include "buffer/buffer_bytes.h"
#include "buffer/data_buffer.h"
#include "buffer/fuse_map.h"
#include "files/binary_image.h"
#include "files/intel_hex_image.h"
#include "files/jedec_file.h"
#include "files/jedec_writer.h"
#include "files/placed_data.h"
#include "files/srecord_image.h"
#include "files/text_file_reader.h"
#include "settings/console/programmer_settings.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "types/console/program_state.h"
#include "types/type_list.h"

namespace vk {
namespace {

using TextReader = ImageRead (*)(TextFileReader&, const RecordRules&);

// The batch program's rules over the whole buffer.
RecordRules BatchRules() {
  RecordRules rules;
  rules.bufferEnd = static_cast<std::uint32_t>(settings.bufferEnd);
  return rules;
}

// A text reader's result on path applied to the buffer as the batch program
// applies it; false with the first diagnostic when the file is faulty.
bool Load(TextReader reader, const std::string& path, PlacedData& placed, std::string& error) {
  TextFileReader file;
  if (!file.Open(path, reader == ReadIntelHexImage ? IntelHexImageLimits() : SRecordImageLimits())) {
    error = path + ": cannot be opened";
    return false;
  }
  const ImageRead read = reader(file, BatchRules());
  if (read.faulty) {
    error = DiagnosticMessage(path, read.diagnostics.front());
    return false;
  }
  read.data.ForEachRun(std::bind_front(PutBufferBytes, std::ref(dataBuffer)));
  placed = read.data;
  return true;
}

bool LoadBinary(const std::string& path, std::uint32_t at, std::uint32_t& last, std::string& error) {
  platform::InputFile file;
  if (!file.Open(path)) return false;
  const ImageRead read = ReadBinaryImage(file, at, static_cast<std::uint32_t>(settings.bufferEnd));
  if (read.faulty || read.data.empty()) {
    error = read.diagnostics.empty() ? "no data" : DiagnosticMessage(path, read.diagnostics.front());
    return false;
  }
  read.data.ForEachRun(std::bind_front(PutBufferBytes, std::ref(dataBuffer)));
  last = read.data.highest();
  return true;
}

// The fuses and kind of a JEDEC file taken over as both front ends take them.
JedecRead LoadJedec(const std::string& path) {
  TextFileReader file;
  EXPECT_TRUE(file.Open(path, JedecFileLimits())) << path;
  const JedecRead read = ReadJedecFile(file);
  fuseMap = read.fuses;
  if (read.galKind) settings.galKind = *read.galKind;
  return read;
}

using Saver = bool (*)(const std::string&, std::uint32_t, std::span<const std::uint8_t>, std::string&);

// Buffer addresses first .. last through a writer, as the batch program saves them.
bool SaveRange(Saver save, const std::string& path, std::uint32_t first, std::uint32_t last, std::string& error) {
  return save(path, first, vk::BufferBytes(dataBuffer, first, last), error);
}

class ImageFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(kDefaultBankCount); }

  // Random bytes at first .. last, the rest of the buffer erased.
  std::vector<std::uint8_t> FillRandom(std::uint32_t first, std::uint32_t last, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t a = first; a <= last; ++a) {
      bytes.push_back(static_cast<std::uint8_t>(rng()));
      WriteBufferByte(a, bytes.back());
    }
    return bytes;
  }
  std::vector<std::uint8_t> BufferBytes(std::uint32_t first, std::uint32_t last) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t a = first; a <= last; ++a) bytes.push_back(ReadBufferByte(a));
    return bytes;
  }
  void EraseBuffer() { AllocateDataBuffer(kDefaultBankCount); }

  test::TempDir dir;
};

TEST_F(ImageFormatsTest, HexAndSRecordsCarryAnImageAcross64KBoundariesAndBackToBinary) {
  const std::uint32_t first = 0xFFF5, last = 0x2100A;
  const auto image = FillRandom(first, last, 7);
  std::string error;
  ASSERT_TRUE(SaveRange(SaveBinaryImage, dir / "a.bin", first, last, error)) << error;

  struct Form {
    const char* name;
    Saver save;
    TextReader load;
    const char* expectedRecord;  // proves the upper address is written
  };
  const Form forms[] = {{"a.hex", SaveIntelHexImage, ReadIntelHexImage, ":020000040001F9"},
                        {"a.srec", SaveSRecordImage, ReadSRecordImage, "S2140100"}};
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    EraseBuffer();
    std::uint32_t loadedLast = 0;
    ASSERT_TRUE(LoadBinary(dir / "a.bin", first, loadedLast, error)) << error;
    EXPECT_EQ(loadedLast, last);
    ASSERT_TRUE(SaveRange(form.save, dir / form.name, first, last, error)) << error;
    EXPECT_NE(dir.Read(form.name).find(form.expectedRecord), std::string::npos);
    EraseBuffer();
    PlacedData extent;
    ASSERT_TRUE(Load(form.load, dir / form.name, extent, error)) << error;
    EXPECT_EQ(extent.lowest(), first);
    EXPECT_EQ(extent.highest(), last);
    EXPECT_EQ(BufferBytes(first, last), image);
    EXPECT_EQ(ReadBufferByte(first - 1), 0xFF);
    EXPECT_EQ(ReadBufferByte(last + 1), 0xFF);
    ASSERT_TRUE(SaveRange(SaveBinaryImage, dir / "b.bin", first, last, error)) << error;
    EXPECT_EQ(dir.Read("b.bin"), dir.Read("a.bin"));
  }
}

TEST_F(ImageFormatsTest, IntelHexAddressRecordsPlaceTheDataAndStartRecordsAreAccepted) {
  dir.Write("seg.hex",
            ":020000021000EC\n"      // segment 0x1000: base 0x10000
            ":020000001122CB\n"      // -> 0x10000, 0x10001
            ":0400000300001234B3\n"  // start segment address
            ":02000004000AF0\n"      // linear 0x000A0000
            ":02001000ABCD76\n"      // -> 0xA0010, 0xA0011
            ":0400000500000100F6\n"  // start linear address
            ":00000001FF\n"
            ":0100000099FF\n");  // behind the end record: not read
  PlacedData extent;
  std::string error;
  ASSERT_TRUE(Load(ReadIntelHexImage, dir / "seg.hex", extent, error)) << error;
  EXPECT_EQ(ReadBufferByte(0x10000), 0x11);
  EXPECT_EQ(ReadBufferByte(0x10001), 0x22);
  EXPECT_EQ(ReadBufferByte(0xA0010), 0xAB);
  EXPECT_EQ(ReadBufferByte(0xA0011), 0xCD);
  EXPECT_EQ(ReadBufferByte(0x00000), 0xFF);
  EXPECT_EQ(extent.lowest(), 0x10000u);
  EXPECT_EQ(extent.highest(), 0xA0011u);
}

// S1, S2 and S3 data records with their 16-, 24- and 32-bit addresses in one
// file; the header, the count and the three kinds of end record carry no data.
TEST_F(ImageFormatsTest, SRecordsOfEveryAddressLengthPlaceTheirData) {
  dir.Write("all.mot",
            "S00600004844521B\n"
            "S1051234ABCD3C\n"      // 0x1234
            "S20705432111223329\n"  // 0x54321
            "S306000ABCDE4411\n"    // 0x000ABCDE
            "S5030003F9\n"
            "S9030000FC\nS804000000FB\nS70500000000FA\n");
  PlacedData extent;
  std::string error;
  ASSERT_TRUE(Load(ReadSRecordImage, dir / "all.mot", extent, error)) << error;
  const std::pair<std::uint32_t, int> bytes[] = {{0x1234, 0xAB},  {0x1235, 0xCD},  {0x54321, 0x11}, {0x54322, 0x22},
                                                 {0x54323, 0x33}, {0xABCDE, 0x44}, {0x0000, 0xFF},  {0x1233, 0xFF},
                                                 {0x54324, 0xFF}, {0xABCDF, 0xFF}};
  for (const auto& [address, value] : bytes) EXPECT_EQ(ReadBufferByte(address), value) << std::hex << address;
  EXPECT_EQ(extent.lowest(), 0x1234u);
  EXPECT_EQ(extent.highest(), 0xABCDEu);

  // Below 64 KB the writer takes S1 records and the S9 end.
  ASSERT_TRUE(SaveRange(SaveSRecordImage, dir / "low.s19", 0x1234, 0x1235, error)) << error;
  const std::string low = dir.Read("low.s19");
  EXPECT_NE(low.find("\r\nS1051234ABCD3C\r\n"), std::string::npos) << low;
  EXPECT_TRUE(low.ends_with("\r\nS5030001FB\r\nS9030000FC\r\n")) << low;
}

TEST_F(ImageFormatsTest, FaultyRecordsAreRefusedWithTheirLine) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"x.hex", ":0100000011EE\n:0100010022DB\n", "line 2: checksum error"},
      // sums of 0x01 and 0x10: a check of either nibble alone lets one of them pass
      {"x.hex", ":0100010022DD\n", "line 1: checksum error"},
      {"x.hex", ":0100010022EC\n", "line 1: checksum error"},
      {"x.hex", ":0100000011EE\n0100010022DC\n", "line 2: a record starts with ':'"},
      {"x.hex", ":0100000011EE\n\n:00000001FF\n", "line 2: a record starts with ':'"},
      {"x.hex", ":0200000011EE\n", "line 1: the record ends before its count"},
      {"x.hex", ":0100000011EE\n", "no end-of-file record"},
      {"x.hex", ":01000000G1EE\n", "line 1: not a record of hex digits"},
      {"x.hex", ":0100000611E8\n", "line 1: unknown record type 06"},
      {"x.hex", ":02000004000CEE\n:0100000011EE\n", "line 2: address 0x000C0000 lies beyond the buffer"},
      {"x.s19", "S0030000FC\nS104000011EA\nS104000122D9\n", "line 3: checksum error"},
      {"x.s19", "S104000011EA\nX104000122D8\n", "line 2: a record starts with 'S'"},
      {"x.s19", "S404000011EA\n", "line 1: unknown record type S4"},
      {"x.s19", "S2050C000011DD\n", "line 1: address 0x000C0000 lies beyond the buffer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dir.Write(c.name, c.text);
    PlacedData extent;
    std::string error;
    const bool hex = std::string(c.name) == "x.hex";
    const bool ok = Load(hex ? ReadIntelHexImage : ReadSRecordImage, dir / c.name, extent, error);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST_F(ImageFormatsTest, BinaryImagesThatDoNotFitLoadNothing) {
  dir.Write("four.bin", "\x01\x02\x03\x04");
  std::uint32_t last = 0;
  std::string error;
  const auto end = static_cast<std::uint32_t>(settings.bufferEnd);
  EXPECT_FALSE(LoadBinary(dir / "four.bin", end - 2, last, error));
  EXPECT_EQ(ReadBufferByte(end - 2), 0xFF);
  EXPECT_TRUE(LoadBinary(dir / "four.bin", end - 3, last, error)) << error;
  EXPECT_EQ(last, end);
  EXPECT_EQ(ReadBufferByte(end), 0x04);
}

bool HaveSrecCat() { return std::system("command -v srec_cat >/dev/null 2>&1") == 0; }

TEST_F(ImageFormatsTest, FilesOfSrecCatLoadAsTheImageAndOursConvertBackWithIt) {
  if (!HaveSrecCat()) GTEST_SKIP() << "srec_cat is not installed";
  const std::uint32_t first = 0x1F000, last = 0x20FFF;
  const auto image = FillRandom(first, last, 11);
  std::string error;
  ASSERT_TRUE(SaveRange(SaveBinaryImage, dir / "in.bin", first, last, error)) << error;
  const std::string in = dir / "in.bin";
  struct Form {
    const char* file;
    const char* srecCatFormat;
    TextReader load;
    Saver save;
  };
  const Form forms[] = {{"t.hex", "-intel", ReadIntelHexImage, SaveIntelHexImage},
                        {"t.s37", "-motorola", ReadSRecordImage, SaveSRecordImage}};
  for (const Form& form : forms) {
    SCOPED_TRACE(form.file);
    const std::string theirs = dir / (std::string("theirs_") + form.file);
    ASSERT_EQ(
        std::system(("srec_cat " + in + " -binary -offset 0x1F000 -o " + theirs + " " + form.srecCatFormat).c_str()),
        0);
    EraseBuffer();
    PlacedData extent;
    ASSERT_TRUE(Load(form.load, theirs, extent, error)) << error;
    EXPECT_EQ(BufferBytes(first, last), image);
    EXPECT_EQ(extent.lowest(), first);
    EXPECT_EQ(extent.highest(), last);

    const std::string ours = dir / (std::string("ours_") + form.file);
    ASSERT_TRUE(SaveRange(form.save, ours, first, last, error)) << error;
    const std::string back = dir / "back.bin";
    ASSERT_EQ(
        std::system(
            ("srec_cat " + ours + " " + form.srecCatFormat + " -offset -0x1F000 -o " + back + " -binary").c_str()),
        0);
    EXPECT_EQ(dir.Read("back.bin"), dir.Read("in.bin"));
  }
}

// An Intel HEX record as text.
std::string HexRecord(std::uint8_t type, std::uint16_t address, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(address >> 8),
                                     static_cast<std::uint8_t>(address), type};
  bytes.insert(bytes.end(), data.begin(), data.end());
  std::uint8_t sum = 0;
  std::string text = ":";
  char pair[3];
  for (const std::uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, "%02X", b);
    text += pair;
    sum = static_cast<std::uint8_t>(sum + b);
  }
  std::snprintf(pair, sizeof pair, "%02X", static_cast<std::uint8_t>(-sum));
  return text + pair + "\r\n";
}

std::vector<std::uint8_t> Counting(std::uint8_t from, int n) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(from + i));
  return bytes;
}

// The first 256 KB as a file's bytes leave them, erased elsewhere.
constexpr std::uint32_t kCompared = 0x40000;
std::string ImageOf(const PlacedData& data) {
  std::string image(kCompared, '\xFF');
  data.ForEachRun([&](std::uint32_t address, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (address + i < kCompared) image[address + i] = static_cast<char>(bytes[i]);
  });
  return image;
}

// The console's rules give the batch program's image, and srec_cat's for
// every file; a record that would land
// beyond the buffer is an error naming its line, never wrapped.
TEST_F(ImageFormatsTest, OneHexFileGivesOneImage) {
  const std::string end = HexRecord(0x01, 0, {});
  struct Case {
    const char* name;
    std::string text;
    bool srecCat;  // srec_cat places it the same (it reads on past a zero-length record)
  };
  const Case cases[] = {
      {"plain records", HexRecord(0, 0x0100, Counting(1, 16)) + HexRecord(0, 0x0010, Counting(0x40, 4)) + end, true},
      {"a record across 64 KB, no extended records", HexRecord(0, 0xFFF8, Counting(1, 16)) + end, true},
      {"a record across 64 KB under a linear record",
       HexRecord(0x04, 0, {0x00, 0x01}) + HexRecord(0, 0xFFF8, Counting(1, 16)) + end, true},
      {"a record across a segment's end",
       HexRecord(0x02, 0, {0x10, 0x00}) + HexRecord(0, 0xFFF8, Counting(1, 16)) + end, true},
      {"a start record among the data",
       HexRecord(0x04, 0, {0x00, 0x02}) + HexRecord(0, 0x1234, Counting(7, 8)) +
           HexRecord(0x05, 0, {0x00, 0x02, 0x12, 0x34}) + end,
       true},
      // A file without extended records ends at a record of count and address 0.
      {"a zero-length record at 0",
       HexRecord(0, 0x0100, Counting(1, 4)) + HexRecord(0, 0, {}) + HexRecord(0, 0x0200, Counting(9, 4)) + end, false},
  };
  const bool srecCat = HaveSrecCat();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("one.hex", c.text);
    TextFileReader batchFile;
    ASSERT_TRUE(batchFile.Open(dir / "one.hex", IntelHexImageLimits()));
    const ImageRead ours = ReadIntelHexImage(batchFile, BatchRules());
    ASSERT_FALSE(ours.faulty) << DiagnosticMessage("one.hex", ours.diagnostics.front());
    const std::string image = ImageOf(ours.data);
    TextFileReader consoleFile;
    ASSERT_TRUE(consoleFile.Open(dir / "one.hex", IntelHexImageLimits()));
    const ImageRead console =
        ReadIntelHexImage(consoleFile, ConsoleRecordRules(static_cast<std::uint32_t>(settings.bufferEnd)));
    EXPECT_FALSE(console.faulty);
    EXPECT_EQ(ImageOf(console.data), image) << "differs from the console's image";
    if (c.srecCat && srecCat) {
      ASSERT_EQ(std::system(("srec_cat " + (dir / "one.hex") + " -intel -fill 0xFF 0 0x40000 -o " + (dir / "cat.bin") +
                             " -binary 2>/dev/null")
                                .c_str()),
                0);
      EXPECT_EQ(dir.Read("cat.bin"), image) << "differs from srec_cat's image";
    }
  }
  // At the top of the buffer the tail of a record is no longer put at the
  // start of its block.
  dir.Write("top.hex", HexRecord(0x04, 0, {0x00, 0x0B}) + HexRecord(0, 0xFFF8, Counting(1, 16)) + end);
  TextFileReader top;
  ASSERT_TRUE(top.Open(dir / "top.hex", IntelHexImageLimits()));
  const ImageRead beyond = ReadIntelHexImage(top, BatchRules());
  ASSERT_TRUE(beyond.faulty);
  EXPECT_EQ(DiagnosticMessage("top.hex", beyond.diagnostics.front()),
            "top.hex: line 2: address 0x000C0000 lies beyond the buffer");
  EXPECT_GE(beyond.data.lowest(), 0xBFFF8u) << "wrapped";
}

class JedecWriterTest : public ImageFormatsTest {
 protected:
  void SetUp() override {
    ImageFormatsTest::SetUp();
    ClearFuseMap();
    InitTypeList();
  }
};

TEST_F(JedecWriterTest, WrittenFuseMapsReadBackWithTheirKindAndAValidTransmissionChecksum) {
  for (int kind : {0, 2}) {
    SCOPED_TRACE(kind);
    std::mt19937 rng(static_cast<unsigned>(kind) + 3);
    const int fuses = JedecFuseCount(kind);
    ClearFuseMap();
    for (int f = 0; f < fuses; ++f) fuseMap[static_cast<std::size_t>(f)] = static_cast<std::uint8_t>(rng() & 1);
    const auto written = fuseMap;
    std::string error;
    ASSERT_TRUE(SaveJedecFile(dir / "t.jed", kind, fuseMap, "GAL", error)) << error;

    ClearFuseMap();
    settings.galKind = kind == 0 ? 2 : 0;
    EXPECT_FALSE(LoadJedec(dir / "t.jed").faulty) << "checksum warning";
    EXPECT_EQ(settings.galKind, kind);
    EXPECT_EQ(fuseMap, written);

    // A changed fuse digit must spoil the transmission checksum.
    std::string text = dir.Read("t.jed");
    const auto digit = text.find("L0 ") + 3;
    text[digit] = text[digit] == '0' ? '1' : '0';
    dir.Write("bad.jed", text);
    const JedecRead bad = LoadJedec(dir / "bad.jed");
    EXPECT_TRUE(bad.faulty);
    ASSERT_EQ(bad.diagnostics.size(), 1u);
    EXPECT_EQ(bad.diagnostics[0].fault, FileFault::TransmissionChecksum);
  }
}

// Fuse 8k + b is bit b of the k-th byte the checksum adds: fuses 0 and 9 give
// 0x01 + 0x02, where the reversed bit order would give 0x80 + 0x40.
TEST_F(JedecWriterTest, FuseChecksumTakesTheFirstFuseOfEachByteAsItsLowestBit) {
  fuseMap[0] = 1;
  fuseMap[9] = 1;
  EXPECT_EQ(JedecFuseChecksum(fuseMap, JedecFuseCount(0)), 0x0003);
  EXPECT_NE(JedecText(0, fuseMap, "GAL16V8").find("\r\nC0003*\r\n"), std::string::npos);
}

TEST_F(JedecWriterTest, FuseChecksumAgreesWithAFileOfAnOutsideCompiler) {
  const std::string path = test::TestDataDir() + "/jedec/SXEGS_GAL16V8.jed";
  std::ifstream in(path, std::ios::binary);
  if (!in) GTEST_SKIP() << test::MissingTestDataNotice(path);
  std::stringstream text;
  text << in.rdbuf();
  // The C field: "*", perhaps a line end, "C" and four hex digits.
  const std::string s = text.str();
  std::string checksum;
  for (std::size_t star = s.find('*'); star != std::string::npos && checksum.empty(); star = s.find('*', star + 1)) {
    const std::size_t c = s.find_first_not_of(" \r\n", star + 1);
    if (c != std::string::npos && s[c] == 'C' && s.find_first_not_of("0123456789ABCDEF", c + 1) == c + 5)
      checksum = s.substr(c + 1, 4);
  }
  ASSERT_FALSE(checksum.empty());
  LoadJedec(path);
  EXPECT_EQ(JedecFuseChecksum(fuseMap, JedecFuseCount(0)), std::stoi(checksum, nullptr, 16));
  // And its fuses survive our writer and the console's reader.
  const auto read = fuseMap;
  std::string error;
  ASSERT_TRUE(SaveJedecFile(dir / "again.jed", 0, fuseMap, "GAL16V8", error)) << error;
  ClearFuseMap();
  EXPECT_FALSE(LoadJedec(dir / "again.jed").faulty);
  EXPECT_EQ(fuseMap, read);
}

}  // namespace
}  // namespace vk
