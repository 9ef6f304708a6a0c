// Every sub-command end to end: the batch program as a child process against
// the virtual card on its own clock, with good and faulty chips.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <tuple>

#include "batch/batch_runner.h"
#include "platform/crc32.h"
#include "platform/sha256.h"
#include "support/test_paths.h"

namespace vk::test {
namespace {

// The iterator constructor copies by length, so zero bytes inside an image survive. That makes the
// string usable both as file content for the temporary directory and as the value to compare a
// read-back file with.
std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A chip image with erased bytes among random ones.
std::vector<std::uint8_t> RandomImage(std::size_t size, unsigned seed) {
  // The standard fixes the sequence of mt19937, so one seed gives the same image on every run and
  // platform, and a failing test can be repeated with the same bytes.
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> v(size);
  // The first draw decides whether the byte is forced to 0xFF, about one time in five; otherwise a
  // second draw supplies the value, which may also happen to be 0xFF.
  for (auto& b : v) b = (rng() % 5 == 0) ? 0xFF : static_cast<std::uint8_t>(rng());
  return v;
}

// The line of a passed job that proves what the chip holds over the range.
std::string ContentsLine(std::uint32_t first, std::uint32_t last, const std::vector<std::uint8_t>& chip) {
  // For the 128 KB chip the text takes 73 characters plus the terminator, so 96 leaves room. The
  // hash is not written here but appended as a string below, since its digits would not fit.
  char head[96];
  // The byte count comes from the vector and not from the two addresses, so the caller must pass
  // exactly the bytes of the range: 0x20000 of them for 0x00000-0x1FFFF.
  std::snprintf(head, sizeof head, "chip contents 0x%05X-0x%05X (%zu bytes): CRC-32 0x%08X, SHA-256 ", first, last,
                chip.size(), platform::Crc32(chip));
  return head + platform::Sha256Hex(chip) + "\n";
}

TEST(BatchJobs, BlankTestReportsTheFirstLocationAndWithReportAllOfThem) {
  struct Case {
    const char* faults;
    int exitCode;
    const char* line;
    const char* report;
  };
  const Case cases[] = {
      {"", 0, "socket 1: passed\n", nullptr},
      {"fault = socket1 notErased 0x1A0 0x12\nfault = socket1 notErased 0x7FFF 0xFE\n", 1,
       "socket 1: failed: Eprom nicht gelöscht! (Eprom-Adr.: 001A0 = 12)\n",
       "  2 locations not erased, programmed bits: 0xED\n"
       "  0x001A0: chip 0x12, wanted 0xFF\n"
       "  0x07FFF: chip 0xFE, wanted 0xFF\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir dir;
    const std::string config = WriteCardConfig(dir, std::string("adapter = standard\nsocket1 = 27C256\n") + c.faults);
    const BatchRun plain = RunBatch(dir, {"blank", "--type", "27C256", "--sim", config});
    EXPECT_EQ(plain.exitCode, c.exitCode) << plain.err;
    EXPECT_EQ(plain.out, c.line);
    const BatchRun reported = RunBatch(dir, {"blank", "--type", "27C256", "--sim", config, "--report"});
    EXPECT_EQ(reported.exitCode, c.exitCode);
    EXPECT_EQ(reported.out, std::string(c.line) + (c.report ? c.report : ""));
  }
}

// The chip is programmed once and then serves every format: each pass of the loop saves it to a
// file and verifies the chip against that same file, so writer and reader of a format are tested
// as a pair. The simulated chip keeps its contents from one child process to the next.
TEST(BatchJobs, ProgramVerifyAndReadBackInEveryFormat) {
  TempDir dir;
  // 128 KB: the HEX file needs its extended address records, the S-records S2.
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C010\n");
  const auto image = RandomImage(0x20000, 5);
  dir.Write("image.bin", Bytes(image));
  const BatchRun program = RunBatch(dir, {"program", "--type", "27C010", "--sim", config, "--file", "image.bin"});
  ASSERT_EQ(program.exitCode, 0) << program.out << program.err;
  // Program and read must both print this same line, computed here from the source image. A chip
  // that differed in one bit would change both checksums even though the job itself said passed.
  const std::string contents = ContentsLine(0, 0x1FFFF, image);
  EXPECT_EQ(program.out, "socket 1: passed\n" + contents);
  // The duration differs from run to run. It is held in a field of its own, which is what allows
  // the output above to be compared as a whole.
  EXPECT_TRUE(program.duration.starts_with("duration: ")) << program.duration;

  // The last name has a letter outside ASCII: it must come through the command line, the file
  // system and the "written:" line unchanged.
  for (const char* name : {"back.hex", "back.srec", "back.bin", "zurück.hex"}) {
    SCOPED_TRACE(name);
    const BatchRun read = RunBatch(dir, {"read", "--type", "27C010", "--sim", config, "--file", name});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out, std::string("socket 1: passed\nwritten: ") + name + "\n" + contents);
    const BatchRun verify = RunBatch(dir, {"verify", "--type", "27C010", "--sim", config, "--file", name});
    EXPECT_EQ(verify.exitCode, 0) << verify.out << verify.err;
  }
  // The loop alone would miss an error that writer and reader share, such as a swapped address.
  // These checks look at the files themselves: the binary one byte for byte, the text ones by the
  // records they must contain.
  EXPECT_EQ(dir.Read("back.bin"), Bytes(image));
  EXPECT_EQ(dir.Read("zurück.hex"), dir.Read("back.hex"));
  // This record sets the upper 16 address bits to 0x0001 for the data from 0x10000 on. Its
  // checksum makes the sum of the bytes zero: 02+04+01 = 07, and 0x100-0x07 = 0xF9.
  EXPECT_TRUE(Has(dir.Read("back.hex"), ":020000040001F9\r\n"));
  // S1 records carry 16 address bits, which end at 0xFFFF; the range up to 0x1FFFF needs the 24
  // bits of S2.
  EXPECT_TRUE(Has(dir.Read("back.srec"), "\r\nS2"));
}

// Addresses in decimal mean the same as in hex with 0x; --format wins over
// the file's extension, for writing and for reading.
TEST(BatchJobs, DecimalAddressesAndTheFormatOptionOverTheExtension) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  const auto image = RandomImage(0x100, 9);
  dir.Write("image.bin", Bytes(image));
  ASSERT_EQ(
      RunBatch(dir, {"program", "--type", "27C256", "--sim", config, "--file", "image.bin", "--end", "255"}).exitCode,
      0);
  // The end address belongs to the range: 16 to 31 are 31-16+1 = 16 bytes.
  const std::string part = Bytes(image).substr(16, 16);
  // Both rows describe one range, once in decimal and once in hex, so both files must hold the
  // same bytes. The buffer start of 0x1000 moves the data inside the buffer but puts no padding
  // before it in a binary file.
  for (const auto& [name, start, end, bufferStart] :
       {std::tuple{"dec.bin", "16", "31", "4096"}, {"hex.bin", "0x10", "0x1F", "0x1000"}}) {
    SCOPED_TRACE(name);
    const BatchRun read = RunBatch(dir, {"read", "--type", "27C256", "--sim", config, "--file", name, "--start", start,
                                         "--end", end, "--buffer-start", bufferStart});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(dir.Read(name), part);
  }

  const std::vector<std::string> chip = {"--type", "27C256", "--sim", config, "--end", "0xFF"};
  // Puts the command first, then the shared chip options, then the options of the single call. The
  // range 0x00-0xFF is the part programmed above, so each verify compares real data.
  const auto job = [&](const char* command, std::vector<std::string> more) {
    std::vector<std::string> args = {command};
    args.insert(args.end(), chip.begin(), chip.end());
    args.insert(args.end(), more.begin(), more.end());
    return RunBatch(dir, args);
  };
  ASSERT_EQ(job("read", {"--file", "s.bin", "--format", "srec"}).exitCode, 0);
  ASSERT_EQ(job("read", {"--file", "i.bin", "--format", "ihex"}).exitCode, 0);
  // The first characters tell the format whatever the name says: S0 is the header record of an
  // S-record file, and ":10000000" a HEX record of 16 data bytes at address 0.
  EXPECT_EQ(dir.Read("s.bin").substr(0, 2), "S0");
  EXPECT_EQ(dir.Read("i.bin").substr(0, 9), ":10000000");
  EXPECT_EQ(job("verify", {"--file", "s.bin", "--format", "srec"}).exitCode, 0);
  EXPECT_EQ(job("verify", {"--file", "i.bin", "--format", "ihex"}).exitCode, 0);
  // Taken by its extension, the record text is a binary image larger than
  // the range.
  EXPECT_EQ(job("verify", {"--file", "i.bin"}).exitCode, 2);
  // The opposite direction: raw bytes under a .hex name, which would not parse as HEX records. The
  // job can pass if --format decides and the extension is ignored.
  dir.Write("image.hex", Bytes(image));
  EXPECT_EQ(job("verify", {"--file", "image.hex", "--format", "bin"}).exitCode, 0);
}

TEST(BatchJobs, VerifyReportCountsTheDifferencesAndTheStuckBits) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C64\n");
  auto image = RandomImage(0x2000, 9);
  dir.Write("image.bin", Bytes(image));
  ASSERT_EQ(RunBatch(dir, {"program", "--type", "27C64", "--sim", config, "--file", "image.bin"}).exitCode, 0);

  // Three locations changed: one bit wanted 1 where the chip has 0, others
  // wanted 0 where it has 1.
  auto other = image;
  // XOR with a single bit guarantees a difference whatever the random byte is. The last change
  // sits at 0x1FFF, the chip's final address, so a comparison that stopped one short would count
  // two differences.
  other[0x0100] = static_cast<std::uint8_t>(image[0x0100] ^ 0x01);
  other[0x0200] = static_cast<std::uint8_t>(image[0x0200] ^ 0x80);
  other[0x1FFF] = static_cast<std::uint8_t>(image[0x1FFF] ^ 0x10);
  dir.Write("other.bin", Bytes(other));
  // Whether a flipped bit ends up wanted 1 or wanted 0 depends on the random image, so the
  // expected masks are computed instead of written down.
  std::uint8_t stuck0 = 0, stuck1 = 0;
  for (std::size_t a : {0x0100u, 0x0200u, 0x1FFFu}) {
    // Collects the bits that the file wants as 1 and the chip holds as 0. With 0x02 on the chip
    // and 0x03 in the file, 0x03 & ~0x02 adds 0x01 here and nothing to the other mask. The & with
    // a byte also removes the high bits that ~ sets after promotion to int.
    stuck0 = static_cast<std::uint8_t>(stuck0 | (other[a] & ~image[a]));
    stuck1 = static_cast<std::uint8_t>(stuck1 | (~other[a] & image[a]));
  }
  const BatchRun verify =
      RunBatch(dir, {"verify", "--type", "27C64", "--sim", config, "--file", "other.bin", "--report", "--json"});
  EXPECT_EQ(verify.exitCode, 1);
  EXPECT_TRUE(Has(verify.out, "\"result\":\"failed\",\"exitCode\":1")) << verify.out;
  // JSON gives the masks and addresses in decimal, hence to_string here and 256 for address 0x100
  // below.
  EXPECT_TRUE(Has(verify.out,
                  "\"differing\":3,\"stuckAt0\":" + std::to_string(stuck0) + ",\"stuckAt1\":" + std::to_string(stuck1)))
      << verify.out;
  EXPECT_TRUE(Has(verify.out, "{\"address\":256,\"chip\":" + std::to_string(image[0x100]) +
                                  ",\"wanted\":" + std::to_string(other[0x100])))
      << verify.out;
  EXPECT_TRUE(Has(verify.out, "\"message\":\"Eprom <> Speicher !\""));
}

// A stuck bit stops the programming pass at the first location that needs
// it 0: the report counts that location and names bit 3 alone, not the 0
// bits of the locations after it that were never tried.
TEST(BatchJobs, StuckBitsComeFromTheLocationsThatWereTried) {
  TempDir dir;
  const std::string config =
      WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\nfault = socket1 stuckBit 3 1\n");
  std::vector<std::uint8_t> image(0x100, 0x00);
  image[0] = 0x08;  // takes its value: bit 3 wanted 1
  dir.Write("image.bin", Bytes(image));
  const BatchRun run = RunBatch(
      dir, {"program", "--type", "27C256", "--sim", config, "--file", "image.bin", "--end", "0xFF", "--report"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_TRUE(Has(run.out,
                  "  1 differing location, bits stuck at 0: 0x00, bits stuck at 1: 0x08\n"
                  "  0x00001: chip 0x08, wanted 0x00\n"))
      << run.out;
}

TEST(BatchJobs, ProgramReportsPulsesPerLocationAndAFailingLocation) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir,
                                             "adapter = standard\nsocket1 = 27C256\n"
                                             "fault = socket1 needsPulses 0x10 4\n");
  std::vector<std::uint8_t> image(0x8000, 0xFF);
  for (std::size_t a = 0; a < 0x40; ++a) image[a] = static_cast<std::uint8_t>(a);
  dir.Write("image.bin", Bytes(image));
  const BatchRun program =
      RunBatch(dir, {"program", "--type", "27C256", "--sim", config, "--file", "image.bin", "--report"});
  EXPECT_EQ(program.exitCode, 0) << program.err;
  // Location 0x10 needs four pulses, the cells of the others one or a few;
  // erased locations none, so 64 locations in all.
  const std::string histogram = "pulses per location:";
  ASSERT_TRUE(Has(program.out, "socket 1: passed\n" + histogram)) << program.out;
  const auto from = program.out.find(histogram) + histogram.size();
  std::istringstream entries(program.out.substr(from, program.out.find('\n', from) - from));
  int locations = 0;
  bool fourOnce = false;
  for (std::string entry; entries >> entry;) {
    const auto x = entry.find('x');
    ASSERT_NE(x, std::string::npos) << entry;
    locations += std::stoi(entry.substr(x + 1));
    if (entry == "4x1") fourOnce = true;
  }
  EXPECT_EQ(locations, 0x40);
  EXPECT_TRUE(fourOnce) << program.out;

  TempDir bad;
  const std::string badConfig = WriteCardConfig(bad,
                                                "adapter = standard\nsocket1 = 27C256\n"
                                                "fault = socket1 neverPrograms 0x20\n");
  bad.Write("image.bin", Bytes(image));
  const BatchRun failed = RunBatch(bad, {"program", "--type", "27C256", "--sim", badConfig, "--file", "image.bin"});
  EXPECT_EQ(failed.exitCode, 1);
  // After the 25th pulse the location gets its over-programming pulse
  // although it never read back programmed: outside the algorithm, and the
  // card says so.
  EXPECT_EQ(failed.out,
            "socket 1: failed: Programmierung fehlerhaft! (Eprom:00020=FF Speicher:00020=20)\n"
            "socket 1: electrical rule pulse-length broken at 0x00020 by out 0x284 0xD8\n");
}

// A failing socket must not end the job for the others: socket 5 still passes after socket 4 has
// failed, while the exit code is 1 as soon as one socket fails.
TEST(BatchJobs, GangSocketsReportOneByOne) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = gang\nfault = socket4 neverPrograms 0x100\n");
  // The fault at 0x100 shows only if the image wants something other than 0xFF there, since an
  // erased byte needs no programming. A new seed has to keep that true.
  const auto image = RandomImage(0x1000, 3);
  dir.Write("image.bin", Bytes(image));
  const BatchRun program = RunBatch(dir, {"program", "--type", "27C256", "--sim", config, "--file", "image.bin",
                                          "--end", "0xFFF", "--sockets", "1,4,5"});
  EXPECT_EQ(program.exitCode, 1);
  EXPECT_TRUE(Has(program.out, "socket 1: passed\nsocket 4: failed: Programmierung fehlerhaft!")) << program.out;
  EXPECT_TRUE(Has(program.out, "socket 5: passed\n")) << program.out;
  // Socket 4 is left out because its chip is incomplete. The others hold the same data, so a
  // single contents line after the socket lines stands for both.
  const BatchRun verify = RunBatch(dir, {"verify", "--type", "27C256", "--sim", config, "--file", "image.bin", "--end",
                                         "0xFFF", "--sockets", "1,5"});
  EXPECT_EQ(verify.exitCode, 0) << verify.out;
  EXPECT_EQ(verify.out, "socket 1: passed\nsocket 5: passed\n" + ContentsLine(0, 0xFFF, image));
  // Socket 2 was never programmed: its blank test passes, socket 1's does not.
  const BatchRun blank = RunBatch(dir, {"blank", "--type", "27C256", "--sim", config, "--sockets", "1,2"});
  EXPECT_EQ(blank.exitCode, 1);
  EXPECT_TRUE(Has(blank.out, "socket 2: passed\n")) << blank.out;
}

// A location that needs more pulses in one gang socket than in the others
// keeps getting them until that socket takes its value, whichever socket it is.
TEST(BatchJobs, EveryGangSocketGetsThePulsesItNeeds) {
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("socket " + std::to_string(n));
    TempDir dir;
    std::string lines = "adapter = gang\n";
    for (int s = 1; s <= 8; ++s) lines += "socket" + std::to_string(s) + " = 27C256\n";
    lines += "fault = socket" + std::to_string(n) + " needsPulses 0x0000 5\n";
    const std::string config = WriteCardConfig(dir, lines);
    dir.Write("one.bin", "\x12");
    const BatchRun run =
        RunBatch(dir, {"program", "--type", "27C256", "--sim", config, "--file", "one.bin", "--end", "0", "--report"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    std::string passed;
    for (int s = 1; s <= 8; ++s) passed += "socket " + std::to_string(s) + ": passed\n";
    EXPECT_EQ(run.out, passed + "pulses per location: 5x1\n" + ContentsLine(0, 0, {0x12}));
  }
}

// One chip that cannot take the image keeps every socket from being
// programmed, wherever it sits among the selected ones: the blank test of
// the others still passes.
TEST(BatchJobs, AGangSocketThatCannotTakeTheImageStopsAllWhereverItIs) {
  for (int n : {1, 2, 5}) {
    SCOPED_TRACE("socket " + std::to_string(n));
    TempDir dir;
    const std::string config =
        WriteCardConfig(dir, "adapter = gang\nfault = socket" + std::to_string(n) + " notErased 0x10 0x00\n");
    dir.Write("image.bin", std::string(0x20, '\x5A'));
    const BatchRun program =
        RunBatch(dir, {"program", "--type", "27C256", "--sim", config, "--file", "image.bin", "--end", "0x1F"});
    EXPECT_EQ(program.exitCode, 1);
    EXPECT_TRUE(Has(program.out, "socket " + std::to_string(n) + ": cannot take the image: 1 conflicting location"))
        << program.out;
    std::string others;
    for (int s = 1; s <= 8; ++s)
      if (s != n) others += (others.empty() ? "" : ",") + std::to_string(s);
    const BatchRun blank = RunBatch(dir, {"blank", "--type", "27C256", "--sim", config, "--sockets", others});
    EXPECT_EQ(blank.exitCode, 0) << blank.out;
  }
}

// With a byte half of 16-bit words on an 8-bit chip, the check whether the
// chip can take the image, the comparison and the digest of the contents all
// use that byte of each word: the chip holds 0x32, the words 11 22.
TEST(BatchJobs, ByteHalvesAreWhatIsCheckedComparedAndDigested) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256 chip.bin\n");
  dir.MakeDir("state");
  dir.Write("state/chip.bin", "\x32" + std::string(0x7FFF, '\xFF'));
  dir.Write("w2.bin", "\x11\x22");
  const std::vector<std::string> job = {"--type", "27C256", "--sim", config, "--end", "0", "--file", "w2.bin"};
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.end(), job.begin(), job.end());
    return RunBatch(dir, args);
  };
  const BatchRun refused = run({"program", "--mode", "16L"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(Has(refused.out, "  0x00000: chip 0x32, image 0x11\n")) << refused.out;
  const BatchRun high = run({"program", "--mode", "16H"});
  EXPECT_EQ(high.exitCode, 0) << high.out;
  EXPECT_EQ(high.out, "socket 1: passed\n" + ContentsLine(0, 0, {0x22}));
  const BatchRun verifyHigh = run({"verify", "--mode", "16H"});
  EXPECT_EQ(verifyHigh.out, "socket 1: passed\n" + ContentsLine(0, 0, {0x22}));
  const BatchRun verifyLow = run({"verify", "--mode", "16L", "--report"});
  EXPECT_EQ(verifyLow.exitCode, 1);
  EXPECT_TRUE(Has(verifyLow.out, "  0x00000: chip 0x22, wanted 0x11\n")) << verifyLow.out;
}

TEST(BatchJobs, ByteHalvesOfWordsAndTheSixteenBitAdapter) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  // 64 KB are 0x8000 words, and one byte of each word fills the 32 KB chip exactly.
  const auto words = RandomImage(0x10000, 21);
  dir.Write("words.bin", Bytes(words));
  ASSERT_EQ(
      RunBatch(dir, {"program", "--type", "27C256", "--sim", config, "--file", "words.bin", "--mode", "16H"}).exitCode,
      0);
  ASSERT_EQ(RunBatch(dir, {"read", "--type", "27C256", "--sim", config, "--file", "high.bin"}).exitCode, 0);
  std::string high;
  // Mode 16H takes the byte at the odd file address, so chip address n holds words[2n+1]: address
  // 0 has words[1], and address 0x7FFF has words[0xFFFF]. The read above uses no mode and
  // therefore returns the chip as it is.
  for (std::size_t i = 1; i < words.size(); i += 2) high += static_cast<char>(words[i]);
  EXPECT_EQ(dir.Read("high.bin"), high);

  TempDir wide;
  const std::string wideConfig = WriteCardConfig(wide, "adapter = 16bit\n");
  const auto image = RandomImage(0x8000, 17);
  wide.Write("image.hex", "");
  wide.Write("image.bin", Bytes(image));
  // On the 16-bit chip addresses count words: 0x0000-0x3FFF are 0x4000 words, which take the
  // 0x8000 bytes of the image.
  ASSERT_EQ(
      RunBatch(wide, {"program", "--type", "27C1024", "--sim", wideConfig, "--file", "image.bin", "--end", "0x3FFF"})
          .exitCode,
      0);
  const BatchRun read =
      RunBatch(wide, {"read", "--type", "27C1024", "--sim", wideConfig, "--file", "back.bin", "--end", "0x3FFF"});
  ASSERT_EQ(read.exitCode, 0) << read.err;
  EXPECT_EQ(wide.Read("back.bin"), Bytes(image));
  auto changed = image;
  // Byte 0x101 is 2*0x80+1, and the low byte comes first in the file. The random byte it replaces
  // must not be 0x00 already, or there would be nothing to find.
  changed[0x101] = 0x00;  // the high byte of word 0x80
  wide.Write("changed.bin", Bytes(changed));
  const BatchRun verify = RunBatch(wide, {"verify", "--type", "27C1024", "--sim", wideConfig, "--file", "changed.bin",
                                          "--end", "0x3FFF", "--report"});
  EXPECT_EQ(verify.exitCode, 1);
  // The comma after the singular word matters: one difference must not be reported as "locations".
  EXPECT_TRUE(Has(verify.out, "  1 differing location,")) << verify.out;
  char expected[64];
  // The word is printed with the high byte first, the reverse of the file's order, and at the word
  // address 0x80 and not the byte address 0x101.
  std::snprintf(expected, sizeof expected, "  0x00080: chip 0x%02X%02X, wanted 0x00%02X\n", image[0x101], image[0x100],
                image[0x100]);
  EXPECT_TRUE(Has(verify.out, expected)) << verify.out;
}

// The question is answered without programming anything, so both images are held against the same
// chip contents, those of the first image.
TEST(BatchJobs, CanTakeTellsWhetherOnlyOnesMustTurnToZeros) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C64\n");
  std::vector<std::uint8_t> first(0x2000, 0xFF);
  first[0x10] = 0xF0;
  first[0x11] = 0x0F;
  dir.Write("first.bin", Bytes(first));
  ASSERT_EQ(RunBatch(dir, {"program", "--type", "27C64", "--sim", config, "--file", "first.bin"}).exitCode, 0);

  auto more = first;
  // 0xF0 to 0x30 clears bits 6 and 7. Together with 0x500, which goes from 0xFF to 0x00, that
  // makes the two locations to program; 0x11 already matches and is not counted.
  more[0x10] = 0x30;  // only clears bits
  more[0x500] = 0x00;
  dir.Write("more.bin", Bytes(more));
  const BatchRun yes = RunBatch(dir, {"blank", "--type", "27C64", "--sim", config, "--can-take", "more.bin"});
  EXPECT_EQ(yes.exitCode, 0) << yes.out;
  EXPECT_TRUE(Has(yes.out, "socket 1: can take the image (2 locations to program)\n")) << yes.out;

  auto conflicting = first;
  // The chip has 0x0F and the image 0x1F. The bits that are 1 in the image and 0 on the chip are
  // 0x1F & ~0x0F = 0x10, the mask in the message.
  conflicting[0x11] = 0x1F;  // bit 4 would have to return to 1
  dir.Write("conflict.bin", Bytes(conflicting));
  const BatchRun no = RunBatch(dir, {"blank", "--type", "27C64", "--sim", config, "--can-take", "conflict.bin"});
  EXPECT_EQ(no.exitCode, 1);
  EXPECT_TRUE(Has(no.out,
                  "socket 1: cannot take the image: 1 conflicting location (bits that would need erasing: 0x10)\n"
                  "  0x00011: chip 0x0F, image 0x1F\n"))
      << no.out;
}

// Follows a fuse map round: read from the empty chip, changed by hand, found different,
// programmed, read again and verified. The last step checks the first file once more, which must
// now fail; otherwise the chip could have stayed as it was.
TEST(BatchJobs, GalReadSavesAFileThatVerifiesAndProgramsAnotherChip) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = gal\nsocket1 = GAL20V8\n");
  // An empty chip reads as a fuse map that verifies against itself.
  const BatchRun read = RunBatch(dir, {"read", "--type", "GAL20V8", "--sim", config, "--file", "chip.jed"});
  ASSERT_EQ(read.exitCode, 0) << read.err;
  std::string jedec = dir.Read("chip.jed");
  // The QF field of a JEDEC file gives the number of fuses, here that of the GAL20V8.
  EXPECT_TRUE(Has(jedec, "QF2706*")) << jedec;

  // Flip some fuses of the array (each L field of the array is one term).
  const auto flip = [&](const std::string& field) {
    const auto at = jedec.find("\r\n" + field + " ") + field.size() + 3;
    jedec[at] = jedec[at] == '0' ? '1' : '0';
  };
  flip("L40");
  flip("L80");
  // The transmission checksum no longer fits: the console's warning, no refusal.
  dir.Write("changed.jed", jedec);
  // No --type is given in this job: the file itself decides which GAL it is for.
  const BatchRun differs = RunBatch(dir, {"verify", "--sim", config, "--file", "changed.jed", "--report"});
  EXPECT_EQ(differs.exitCode, 1);
  EXPECT_TRUE(Has(differs.out, "socket 1: failed: Vergleich fehlerhaft bei Adr: 1\n")) << differs.out;
  EXPECT_TRUE(Has(differs.out, "  2 differing fuses:")) << differs.out;
  EXPECT_TRUE(Has(differs.out, "  first fuses: 40 80\n")) << differs.out;
  EXPECT_TRUE(Has(differs.err, "File-Checksummenfehler")) << differs.err;

  const BatchRun program = RunBatch(dir, {"program", "--sim", config, "--file", "changed.jed"});
  EXPECT_EQ(program.exitCode, 0) << program.out << program.err;
  const BatchRun again = RunBatch(dir, {"read", "--type", "GAL20V8", "--sim", config, "--file", "again.jed"});
  ASSERT_EQ(again.exitCode, 0);
  // Same fuses as the changed file; a fresh, valid checksum this time.
  const BatchRun check = RunBatch(dir, {"verify", "--sim", config, "--file", "again.jed"});
  EXPECT_EQ(check.exitCode, 0);
  // Empty stderr is the proof of the new checksum, since the edited file drew a warning from the
  // same command.
  EXPECT_TRUE(check.err.empty()) << check.err;
  const BatchRun oldFile = RunBatch(dir, {"verify", "--sim", config, "--file", "chip.jed"});
  EXPECT_EQ(oldFile.exitCode, 1);
}

// A JEDEC file gives the plain kind and with it the type at that place of
// GAL.TYP; --type names an A kind, which no file can. A GAL.TYP of the start
// directory that is too short for the file's kind makes no type current, and
// the job ends as a file error.
// Two GAL cards in dir, with a GAL16V8 and a GAL20V8, and the fuse files
// 16.jed and 20.jed read from them.
struct GalCards {
  std::string gal16, gal20;
};
GalCards GalCardsWithFiles(const TempDir& dir) {
  GalCards cards{WriteCardConfig(dir, "adapter = gal\nsocket1 = GAL16V8\n"),
                 dir.Write("gal20.cfg", "speed = instant\nstate = state20\nadapter = gal\nsocket1 = GAL20V8\n")};
  EXPECT_EQ(RunBatch(dir, {"read", "--type", "GAL16V8", "--sim", cards.gal16, "--file", "16.jed"}).exitCode, 0);
  EXPECT_EQ(RunBatch(dir, {"read", "--type", "GAL20V8", "--sim", cards.gal20, "--file", "20.jed"}).exitCode, 0);
  return cards;
}

TEST(BatchJobs, GalTypeComesFromTheFileOrFromTypeAndMustBeInTheList) {
  TempDir dir;
  const auto [gal16, gal20] = GalCardsWithFiles(dir);
  const BatchRun plain = RunBatch(dir, {"verify", "--sim", gal16, "--file", "16.jed", "--json"});
  EXPECT_EQ(plain.exitCode, 0) << plain.out << plain.err;
  EXPECT_TRUE(Has(plain.out, "\"type\":\"GAL16V8\",")) << plain.out;
  const BatchRun a = RunBatch(dir, {"verify", "--sim", gal16, "--file", "16.jed", "--type", "GAL16V8A", "--json"});
  EXPECT_TRUE(Has(a.out, "\"type\":\"GAL16V8A\",")) << a.out;

  std::ifstream shipped(BinaryDir() + "/types/GAL.TYP", std::ios::binary);
  const std::string types{std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()};
  ASSERT_EQ(types.compare(0, 8, "\x07GAL16V8"), 0);
  TempDir shortList;
  shortList.Write("GAL.TYP", types.substr(0, 50));
  const BatchRun fits = RunBatch(shortList, {"verify", "--sim", gal16, "--file", dir / "16.jed"});
  EXPECT_EQ(fits.exitCode, 0) << fits.err;
  const BatchRun missing = RunBatch(shortList, {"verify", "--sim", gal20, "--file", dir / "20.jed"});
  EXPECT_EQ(missing.exitCode, 3);
  EXPECT_TRUE(Has(missing.err, "the type list has no GAL type for the kind of")) << missing.err;
  EXPECT_EQ(missing.out, "");
}

// Fuse files of GAL assemblers, most of them with the transmission checksum
// 0000 (the standard's "not computed"): programmed and verified without a
// checksum warning.
TEST(BatchJobs, AssemblerFuseFilesProgramWithoutAChecksumWarning) {
  const std::filesystem::path folder = TestDataDir() + "/jedec";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << MissingTestDataNotice(folder.string());
  TempDir dir;
  const std::string gal16 = WriteCardConfig(dir, "adapter = gal\nsocket1 = GAL16V8\n");
  int files = 0;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(item.path().filename().string());
    ++files;
    for (const char* command : {"program", "verify"}) {
      const BatchRun run = RunBatch(dir, {command, "--sim", gal16, "--file", item.path().string()});
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(run.err, "");
    }
  }
  EXPECT_GT(files, 0);
}

// --type chooses the kind: a fuse file of the other kind is refused, both ways,
// naming both kinds, with the card no further than a job refused for a
// missing file.
TEST(BatchJobs, FuseFileOfAnotherKindThanTypeIsRefusedBeforeTheCard) {
  TempDir dir;
  const auto [gal16, gal20] = GalCardsWithFiles(dir);
  RunBatch(dir, {"program", "--type", "GAL16V8", "--sim", gal16, "--file", "missing.jed"}, dir / "untouched.trace");
  const std::vector<std::string> untouched = TraceOuts(dir.Read("untouched.trace"));
  const struct {
    const char* command;
    const char* type;
    const std::string& config;
    const char* file;
    const char* message;
  } cases[] = {
      {"program", "GAL16V8", gal16, "20.jed",
       "20.jed is a fuse file for GAL20V8 (QF2706, QP24), not for the chosen GAL16V8"},
      {"verify", "GAL16V8A", gal16, "20.jed",
       "20.jed is a fuse file for GAL20V8 (QF2706, QP24), not for the chosen GAL16V8A"},
      {"program", "GAL20V8", gal20, "16.jed",
       "16.jed is a fuse file for GAL16V8 (QF2194, QP20), not for the chosen GAL20V8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const BatchRun run = RunBatch(dir, {c.command, "--type", c.type, "--sim", c.config, "--file", c.file}, dir / "t");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(TraceOuts(dir.Read("t")), untouched);
  }
}

// What --report adds on the lines also reaches the JSON object: the pulse
// histogram, the answer of --can-take and the GAL's differing fuses in both
// directions.
TEST(BatchJobs, JsonCarriesTheReportsOfEveryKindOfJob) {
  TempDir dir;
  const std::string eprom = WriteCardConfig(dir,
                                            "adapter = standard\nsocket1 = 27C256\n"
                                            "fault = socket1 needsPulses 0x3 3\n");
  std::vector<std::uint8_t> image(0x10, 0x00);
  image[0x5] = 0xFF;
  dir.Write("image.bin", Bytes(image));
  const BatchRun program = RunBatch(dir, {"program", "--type", "27C256", "--sim", eprom, "--file", "image.bin", "--end",
                                          "0xF", "--report", "--json"});
  EXPECT_EQ(program.exitCode, 0) << program.err;
  EXPECT_TRUE(Has(program.out, "\"result\":\"passed\"")) << program.out;
  // Of the 16 bytes, the one at 0x5 is 0xFF and takes no pulse. The slow cell at 0x3 takes three
  // pulses and the remaining 14 take one each.
  EXPECT_TRUE(Has(program.out, ",\"pulseHistogram\":{\"1\":14,\"3\":1},")) << program.out;

  image[0x5] = 0x7F;  // still only ones to clear
  image[0x6] = 0x01;  // bit 0 would have to return to 1
  dir.Write("more.bin", Bytes(image));
  const BatchRun canTake =
      RunBatch(dir, {"blank", "--type", "27C256", "--sim", eprom, "--can-take", "more.bin", "--end", "0xF", "--json"});
  EXPECT_EQ(canTake.exitCode, 1);
  // Address 5 goes from 0xFF to 0x7F and counts as to program; address 6 holds 0 and would need 1.
  // A conflicting location is not counted among those to program.
  EXPECT_TRUE(Has(canTake.out,
                  "\"canTake\":{\"possible\":false,\"toProgram\":1,\"conflicting\":1,"
                  "\"conflicts\":[{\"address\":6,\"chip\":0,\"wanted\":1}]}"))
      << canTake.out;

  const std::string gal =
      dir.Write("gal.cfg", "speed = instant\nstate = gal-state\nadapter = gal\nsocket1 = GAL16V8\n");
  ASSERT_EQ(RunBatch(dir, {"read", "--type", "GAL16V8", "--sim", gal, "--file", "empty.jed"}).exitCode, 0);
  const std::string empty = dir.Read("empty.jed");
  // Returns a copy of the empty chip's map with the first fuse of one field set to 0. The search
  // includes the digit 1, so it also checks that the fuse is intact on an empty chip; each call
  // starts again from the unchanged map.
  const auto cleared = [&](const std::string& field) {
    std::string text = empty;
    const auto at = text.find("\r\n" + field + " 1");
    EXPECT_NE(at, std::string::npos) << field;
    text[at + 2 + field.size() + 1] = '0';
    return text;
  };
  dir.Write("fuse0.jed", cleared("L0"));
  dir.Write("fuse32.jed", cleared("L32"));
  ASSERT_EQ(RunBatch(dir, {"program", "--sim", gal, "--file", "fuse0.jed"}).exitCode, 0);
  // The chip has fuse 0 cleared, the file fuse 32. So the chip reads 0 where 1 is wanted at fuse
  // 0, and 1 where 0 is wanted at fuse 32: one difference in each direction.
  const BatchRun fuses = RunBatch(dir, {"verify", "--sim", gal, "--file", "fuse32.jed", "--report", "--json"});
  EXPECT_EQ(fuses.exitCode, 1);
  EXPECT_TRUE(Has(fuses.out,
                  "\"report\":{\"differingFuses\":2,\"readZeroWantedOne\":1,\"readOneWantedZero\":1,"
                  "\"first\":[0,32]}"))
      << fuses.out;
}

TEST(BatchJobs, FileAndCardErrorsEndWithExitCodeThree) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\n");
  dir.Write("bad.hex", ":0100000011EE\n:0100010022DB\n");
  dir.Write("broken.cfg", "adapter = sideways\n");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"verify", "--type", "27C256", "--sim", config, "--file", "missing.bin"}, "missing.bin: No such file"},
      {{"verify", "--type", "27C256", "--sim", config, "--file", "bad.hex"}, "bad.hex: line 2: checksum error"},
      {{"blank", "--type", "27C256", "--sim", dir / "broken.cfg"}, "Zeile 1"},
      {{"read", "--type", "27C256", "--sim", config, "--file", dir / "no/such/dir/out.bin"},
       "out.bin: cannot be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const BatchRun run = RunBatch(dir, c.args);
    EXPECT_EQ(run.exitCode, 3) << run.out;
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
  }
  // With --json an error still gives an object on stdout, so a calling program can read the
  // outcome there.
  const BatchRun json = RunBatch(dir, {"verify", "--type", "27C256", "--sim", config, "--file", "bad.hex", "--json"});
  EXPECT_TRUE(Has(json.out, "\"result\":\"error\",\"exitCode\":3,\"message\":")) << json.out;
}

// As the console, the batch program takes the type file of the start
// directory when there is one, and the shipped one only when there is none.
TEST(BatchJobs, TypesComeFromTheStartDirectoryBeforeTheShippedFile) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  std::ifstream shipped(BinaryDir() + "/types/EPROM08B.TYP", std::ios::binary);
  const std::string types{std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()};
  std::string record;
  // The type file is a row of 50-byte records, each beginning with the name's length and the name.
  // A remainder shorter than a record is not looked at, and the last match would win.
  for (std::size_t at = 0; at + 50 <= types.size(); at += 50)
    if (types.compare(at, 7,
                      "\x06"
                      "27C256") == 0)
      record = types.substr(at, 50);
  ASSERT_EQ(record.size(), 50u) << "no 27C256 among the shipped types";
  // The new length byte and name are together 8 characters, the number replaced, so the record
  // stays 50 bytes long and its remaining settings keep their places.
  record.replace(0, 8, "\x07MEIN256");
  dir.Write("EPROM08B.TYP", record);

  const BatchRun own = RunBatch(dir, {"blank", "--type", "MEIN256", "--sim", config, "--end", "0xF"});
  EXPECT_EQ(own.exitCode, 0) << own.err;
  EXPECT_EQ(own.out, "socket 1: passed\n");
  // 27C256 is in the shipped file, yet it must not be found: the local file replaces the shipped
  // one and is not merged with it.
  const BatchRun other = RunBatch(dir, {"blank", "--type", "27C256", "--sim", config, "--end", "0xF"});
  EXPECT_EQ(other.exitCode, 2);
  EXPECT_TRUE(Has(other.err, "no usable type \"27C256\" in EPROM08B.TYP (types: MEIN256)")) << other.err;
}

// A file that gives no data is refused before the chip is touched: a GAL
// programmed from an all-zero fuse map, or an EPROM checked against the erased
// buffer, would be reported as passed.
TEST(BatchJobs, FilesWithoutDataAreRefusedNamingTheFile) {
  TempDir dir;
  const std::string gal = dir.Write("gal.cfg", "speed = instant\nstate = gal-state\nadapter = gal\n");
  const std::string eprom =
      dir.Write("eprom.cfg", "speed = instant\nstate = eprom-state\nadapter = standard\nsocket1 = 27C256\n");
  dir.Write("empty.jed", "");
  dir.Write("noise.jed", std::string("\x91\xFF\x7FQF2194*L0 1*\x1B", 14));
  // A directory under the file's name: it exists, but cannot be opened as a file.
  dir.MakeDir("x.jed");
  // Has the pin count, the fuse count and the framing, but no L field with fuses. The literal is
  // split so that the zeros after the end mark do not become part of the escape.
  dir.Write("counts.jed",
            "\x02*QP20*QF2194*\x03"
            "0000\r\n");
  dir.Write("empty.bin", "");
  dir.Write("nothing.hex", ":00000001FF\r\n");
  // A header record and an end record, both well formed, with no data record between them.
  dir.Write("header.s19", "S00600004844521B\nS9030000FC\n");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"program", "--sim", gal, "--file", "empty.jed"}, "empty.jed: holds no fuse data"},
      {{"program", "--sim", gal, "--file", "noise.jed"}, "noise.jed: holds no fuse data"},
      {{"verify", "--sim", gal, "--file", "counts.jed"}, "counts.jed: holds no fuse data"},
      {{"program", "--sim", gal, "--file", "x.jed"}, "x.jed: cannot be opened"},
      {{"program", "--type", "27C256", "--sim", eprom, "--file", "empty.bin"}, "empty.bin: the file is empty"},
      {{"verify", "--type", "27C256", "--sim", eprom, "--file", "nothing.hex"}, "nothing.hex: the file holds no data"},
      {{"program", "--type", "27C256", "--sim", eprom, "--file", "header.s19"}, "header.s19: the file holds no data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string trace = dir / "trace.txt";
    const BatchRun run = RunBatch(dir, c.args, trace);
    EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
    EXPECT_EQ(run.out, "");
    // Identified and reset, but never powered for a chip operation.
    for (const std::string& line : TraceOuts(trace)) {
      // Port 0x285 switches the supplies. Writing 0x00 to it belongs to the reset; any other value
      // would mean that the chip was given power, although the file should have been refused
      // before that.
      if (line.rfind("out 0x285 ", 0) == 0) {
        EXPECT_EQ(line, "out 0x285 0x00");
      }
    }
  }
}

// Whatever the job's outcome, the card's last writes are the reset.
TEST(BatchJobs, EveryOutcomeLeavesTheCardReset) {
  TempDir dir;
  const std::string good = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  // The byte at 0x10 that is not erased spoils the blank test, and the dead cell at 0x20 spoils
  // programming, so one card serves for several kinds of failure.
  const std::string faulty = dir.Write("faulty.cfg",
                                       "speed = instant\nstate = faulty-state\nadapter = standard\nsocket1 = 27C256\n"
                                       "fault = socket1 notErased 0x10 0x00\nfault = socket1 neverPrograms 0x20\n");
  const std::string gal = dir.Write("gal.cfg", "speed = instant\nstate = gal-state\nadapter = gal\n");
  dir.Write("image.bin", Bytes(RandomImage(0x40, 3)));
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  // The rows run in order on shared cards, so a chip keeps what an earlier row wrote. The failing
  // program job starts at 0x20 to leave out the conflict at 0x10, which would stop it before the
  // first pulse. Its range is 32 bytes and the image 64, hence --allow-size-mismatch.
  const Case cases[] = {
      {{"blank", "--type", "27C256", "--sim", good, "--end", "0x3F"}, 0},
      {{"program", "--type", "27C256", "--sim", good, "--file", "image.bin", "--end", "0x3F"}, 0},
      {{"blank", "--type", "27C256", "--sim", faulty, "--end", "0x3F"}, 1},
      {{"verify", "--type", "27C256", "--sim", faulty, "--file", "image.bin", "--end", "0x3F"}, 1},
      {{"program", "--type", "27C256", "--sim", faulty, "--file", "image.bin", "--start", "0x20", "--end", "0x3F",
        "--allow-size-mismatch"},
       1},
      {{"blank", "--type", "27C256", "--sim", faulty, "--can-take", "image.bin", "--end", "0x3F"}, 1},
      {{"read", "--type", "27C256", "--sim", good, "--file", dir / "no/such/dir/out.bin", "--end", "0x3F"}, 3},
      {{"read", "--type", "GAL16V8", "--sim", gal, "--file", dir / "no/such/dir/out.jed"}, 3},
      {{"read", "--type", "GAL16V8", "--sim", gal, "--file", "chip.jed"}, 0},
  };
  // The order counts as well as the values: the supply port 0x285 is the last to be cleared.
  const std::vector<std::string> reset = {"out 0x284 0x00", "out 0x282 0x00", "out 0x283 0x00", "out 0x285 0x00"};
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const std::string trace = dir / "trace.txt";
    const BatchRun run = RunBatch(dir, c.args, trace);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    const std::vector<std::string> outs = TraceOuts(trace);
    // More than two resets' worth of writes must be there. Otherwise the last four could belong to
    // a job that ended before doing anything with the card, and the comparison below would prove
    // little.
    ASSERT_GT(outs.size(), 2 * reset.size()) << "the job reached the card";
    EXPECT_EQ(std::vector<std::string>(outs.end() - 4, outs.end()), reset);
  }
}

// A whole 27C256 programmed at real speed (the pass keeps going for seconds;
// quick-pulse parts reach an abort poll well within the exit guard's grace),
// the signal sent once the trace shows the write `moment`.
BatchRun InterruptedProgramming(const TempDir& dir, const std::string& moment, int signal) {
  const std::string config = dir.Write("card.cfg", "adapter = standard\nsocket1 = 27C256\nstate = state\n");
  dir.Write("image.bin", Bytes(RandomImage(0x8000, 1)));
  return RunBatch(
      dir, {"program", "--type", "AM27C256", "--sim", config, "--file", "image.bin"}, dir / "trace.txt",
      [moment](const std::string& line) { return line == moment; }, {}, signal);
}

// An interrupt in the check before programming names where the check's read
// had come to, and no programming pulse follows.
TEST(BatchJobs, AnInterruptDuringTheCheckNamesWhereItsReadStopped) {
  TempDir dir;
  const std::string trace = dir / "trace.txt";
  const BatchRun run = InterruptedProgramming(dir, "out 0x285 0x20", SIGINT);
  EXPECT_EQ(run.exitCode, 130) << run.out << run.err;
  EXPECT_TRUE(run.out.starts_with("interrupted at 0x0")) << run.out;
  for (const std::string& line : TraceOuts(trace)) EXPECT_NE(line, "out 0x285 0xA8") << "a programming supply";
}

// SIGINT from the keyboard and SIGTERM from a job control both end the job
// as interrupted.
TEST(BatchJobs, AnInterruptStopsTheOperationAndLeavesTheCardSafe) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    const std::string trace = dir / "trace.txt";
    // The signal comes once the programming supply (VPP 12.5 V) is on: in the
    // middle of the pass.
    const BatchRun run = InterruptedProgramming(dir, "out 0x285 0xA8", signal);
    EXPECT_EQ(run.exitCode, 130) << run.out << run.err;
    const std::vector<std::string> outs = TraceOuts(trace);
    ASSERT_GE(outs.size(), 4u);
    const std::vector<std::string> reset = {"out 0x284 0x00", "out 0x282 0x00", "out 0x283 0x00", "out 0x285 0x00"};
    EXPECT_EQ(std::vector<std::string>(outs.end() - 4, outs.end()), reset);
    // The report names the location the pass had reached: the last address
    // put on the lines before the reset (A14 and up of the high byte are the
    // 27C256's control lines). The signal's own reset may come before the
    // job's: every reset at the end is passed over.
    auto before = outs.end();
    while (before - outs.begin() >= 4 && std::vector<std::string>(before - 4, before) == reset) before -= 4;
    unsigned hi = 0, lo = 0;
    for (auto it = std::make_reverse_iterator(before); it != outs.rend() && (hi == 0 || lo == 0); ++it) {
      if (hi == 0 && it->starts_with("out 0x283 ")) hi = 0x100 | std::stoul(it->substr(10), nullptr, 16);
      if (lo == 0 && it->starts_with("out 0x282 ")) lo = 0x100 | std::stoul(it->substr(10), nullptr, 16);
    }
    char want[32];
    std::snprintf(want, sizeof want, "interrupted at 0x%05X\n", ((hi & 0x7F) << 8) | (lo & 0xFF));
    EXPECT_EQ(run.out, want);
  }
}

// A GAL pass does not stop between rows: the signal ends the job by the
// emergency exit, which still resets the card.
TEST(BatchJobs, AnInterruptDuringAGalProgrammingPassLeavesTheCardReset) {
  TempDir dir;
  // The instant card just supplies a valid fuse file. The interrupted job runs on a second card
  // with a state of its own and without the instant setting.
  const std::string instant = WriteCardConfig(dir, "adapter = gal\nsocket1 = GAL16V8\n");
  ASSERT_EQ(RunBatch(dir, {"read", "--type", "GAL16V8", "--sim", instant, "--file", "chip.jed"}).exitCode, 0);
  // Real time: erasing and writing the rows takes a few seconds.
  const std::string config = dir.Write("real.cfg", "adapter = gal\nsocket1 = GAL16V8\nstate = real-state\n");
  const std::string trace = dir / "trace.txt";
  // The signal comes 1000 writes after the GAL's programming access (0x11 on
  // the supply port), well inside the rows.
  const BatchRun run = RunBatch(dir, {"program", "--sim", config, "--file", "chip.jed"}, trace,
                                [access = false, writes = 0](const std::string& line) mutable {
                                  // Once the access write has been seen, the flag stays set, and
                                  // that write is itself the first one counted. Because of the
                                  // short circuit nothing is counted before it, and the comparison
                                  // with == makes the function return true a single time.
                                  access = access || line == "out 0x285 0x11";
                                  return access && line.rfind("out ", 0) == 0 && ++writes == 1000;
                                });
  EXPECT_EQ(run.exitCode, 130) << run.out << run.err;
  const std::vector<std::string> outs = TraceOuts(trace);
  // Shows that the signal came during the pass and not before it; a job that ended early would
  // have left a shorter trace.
  ASSERT_GE(outs.size(), 1000u) << "the pass was under way";
  const std::vector<std::string> reset = {"out 0x284 0x00", "out 0x282 0x00", "out 0x283 0x00", "out 0x285 0x00"};
  EXPECT_EQ(std::vector<std::string>(outs.end() - 4, outs.end()), reset);
}

// program looks at the chip first: an erased chip and one that only needs
// more bits cleared are programmed; a chip with a 0 where the image wants a 1
// is left untouched, unless --no-check.
TEST(BatchJobs, ProgramChecksTheChipCanTakeTheImage) {
  std::vector<std::uint8_t> image(0x100, 0xFF);
  image[0x10] = 0x05;  // the chip holds 0x0F there: only bits to clear
  image[0x20] = 0x00;
  struct Case {
    const char* name;
    const char* chip;
    std::vector<std::string> extra;
    int exitCode;
    std::vector<std::string> lines;  // parts of the output, in order
    std::uint8_t at20;               // the chip at 0x20 afterwards
  };
  // The value at 0x20 tells whether programming took place: 0xFF after a refusal, 0x00 otherwise.
  // With --no-check the job gets past 0x20 and still fails, since 0x31 holds 0x00 where the image
  // wants 0xFF. In the refused case 0x7E lacks 0x81 and 0x00 lacks 0xFF, which gives the mask
  // 0xFF.
  const Case cases[] = {
      {"erased", "", {}, 0, {"socket 1: passed\n"}, 0x00},
      {"topping up", "fault = socket1 notErased 0x10 0x0F\n", {}, 0, {"socket 1: passed\n"}, 0x00},
      {"conflicting",
       "fault = socket1 notErased 0x10 0x0F\nfault = socket1 notErased 0x30 0x7E\nfault = socket1 notErased 0x31 "
       "0x00\n",
       {},
       1,
       {"socket 1: failed: not programmed: the chip cannot take the image (--no-check)\n",
        "socket 1: cannot take the image: 2 conflicting locations (bits that would need erasing: 0xFF)\n",
        "  0x00030: chip 0x7E, image 0xFF\n  0x00031: chip 0x00, image 0xFF\n"},
       0xFF},
      {"conflicting with --no-check",
       "fault = socket1 notErased 0x31 0x00\n",
       {"--no-check"},
       1,
       {"socket 1: failed: Programmierung fehlerhaft!"},
       0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string config = WriteCardConfig(dir, std::string("adapter = standard\nsocket1 = 27C256\n") + c.chip);
    dir.Write("image.bin", Bytes(image));
    std::vector<std::string> args = {"program", "--type",    "27C256", "--sim", config,
                                     "--file",  "image.bin", "--end",  "0xFF"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const BatchRun run = RunBatch(dir, args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    // Each search starts behind the previous match, so the parts must appear in the listed order.
    // A missing part leaves the position alone and the remaining ones are still looked for.
    std::size_t at = 0;
    for (const std::string& line : c.lines) {
      const std::size_t found = run.out.find(line, at);
      EXPECT_NE(found, std::string::npos) << "missing " << line << " in\n" << run.out;
      if (found != std::string::npos) at = found + line.size();
    }
    const BatchRun read =
        RunBatch(dir, {"read", "--type", "27C256", "--sim", config, "--end", "0xFF", "--file", "back.bin"});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(static_cast<std::uint8_t>(dir.Read("back.bin")[0x20]), c.at20);
  }
  // On the gang adapter one chip that cannot take the image stops all.
  TempDir dir;
  // Socket 1 has an erased chip that could take the image. It is still left alone and gets a
  // message of its own, so that its failure is not taken for a fault of its chip.
  const std::string config = WriteCardConfig(dir, "adapter = gang\nfault = socket3 notErased 0x40 0x00\n");
  dir.Write("image.bin", Bytes(image));
  const BatchRun gang = RunBatch(dir, {"program", "--type", "27C256", "--sim", config, "--file", "image.bin", "--end",
                                       "0xFF", "--sockets", "1,3", "--json"});
  EXPECT_EQ(gang.exitCode, 1);
  EXPECT_TRUE(Has(gang.out,
                  "{\"socket\":1,\"passed\":false,\"message\":\"not programmed: another socket's chip cannot "
                  "take the image\""))
      << gang.out;
  // Addresses 0x10 and 0x20 are the two to program. Address 64 is 0x40, where the chip holds 0 and
  // the image wants 255.
  EXPECT_TRUE(Has(gang.out,
                  "\"canTake\":{\"possible\":false,\"toProgram\":2,\"conflicting\":1,\"conflicts\":[{"
                  "\"address\":64,\"chip\":0,\"wanted\":255}]}"))
      << gang.out;
  // No socket passed, so there must be no statement about what the chips hold.
  EXPECT_FALSE(Has(gang.out, "\"contents\"")) << gang.out;
}

// .s19, .s28 and .s37 give the records their names say, whatever the
// addresses would need; a name whose records cannot hold the range is refused
// before the chip is read.
TEST(BatchJobs, SRecordNamesChooseTheirRecords) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  struct Case {
    const char* name;
    const char* data;  // the first data record's start
    const char* end;   // the end record
  };
  const Case cases[] = {{"a.s19", "S1130000", "S9030000FC"},
                        {"a.s28", "S214000000", "S804000000FB"},
                        {"a.s37", "S31500000000", "S70500000000FA"},
                        {"a.srec", "S1130000", "S9030000FC"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BatchRun read =
        RunBatch(dir, {"read", "--type", "27C256", "--sim", config, "--end", "0xFF", "--file", c.name});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    const std::string text = dir.Read(c.name);
    EXPECT_NE(text.find(std::string("\r\n") + c.data), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(std::string(c.end) + "\r\n")) << text;
    EXPECT_EQ(
        RunBatch(dir, {"verify", "--type", "27C256", "--sim", config, "--end", "0xFF", "--file", c.name}).exitCode, 0);
  }
  const std::string big = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C010\n");
  const std::string trace = dir / "trace.txt";
  const BatchRun refused = RunBatch(dir, {"read", "--type", "27C010", "--sim", big, "--file", "big.s19"}, trace);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_TRUE(Has(refused.err, "big.s19: the range's last buffer address 0x1FFFF does not fit S1 records"))
      << refused.err;
  EXPECT_FALSE(Has(dir.Read("trace.txt"), "in 0x281")) << "the chip was read";
  // 0xFFFF, the last address of S1 records, still fits them.
  const std::string edge = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C512\n");
  const BatchRun whole = RunBatch(dir, {"read", "--type", "27C512", "--sim", edge, "--file", "whole.s19"});
  EXPECT_EQ(whole.exitCode, 0) << whole.err;
  EXPECT_TRUE(
      dir.Read("whole.s19").ends_with("\r\nS113FFF0" + std::string(32, 'F') + "0D\r\nS5031000EC\r\nS9030000FC\r\n"));
}

// From a start that is not a multiple of 16, the HEX data records stop at
// the 64 KB boundary and the next one starts behind it.
TEST(BatchJobs, IntelHexRecordsNeverCrossA64KBoundary) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C020\n");
  const auto image = RandomImage(0x16, 5);
  dir.Write("image.bin", Bytes(image));
  const std::vector<std::string> range = {"--type", "27C020", "--sim",   config,           "--start",
                                          "0xFFF5", "--end",  "0x1000A", "--buffer-start", "0xFFF5"};
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.end(), range.begin(), range.end());
    return RunBatch(dir, args);
  };
  ASSERT_EQ(run({"program", "--file", "image.bin"}).exitCode, 0);
  ASSERT_EQ(run({"read", "--file", "out.hex"}).exitCode, 0);
  std::istringstream lines(dir.Read("out.hex"));
  std::vector<std::string> starts;
  for (std::string line; std::getline(lines, line);) {
    ASSERT_GE(line.size(), 9u) << line;
    if (line.substr(7, 2) != "00") continue;
    const unsigned length = std::stoul(line.substr(1, 2), nullptr, 16);
    const unsigned address = std::stoul(line.substr(3, 4), nullptr, 16);
    EXPECT_LE(address + length, 0x10000u) << line;
    starts.push_back(line.substr(1, 6));
  }
  EXPECT_EQ(starts, (std::vector<std::string>{"0BFFF5", "0B0000"}));
  EXPECT_EQ(run({"verify", "--file", "out.hex"}).exitCode, 0);
}

// Programs the image text, written to file in dir, into the first 256 bytes of
// a 27C256 (with option when given).
BatchRun ProgramFirstPage(const TempDir& dir, const std::string& config, const char* file, const std::string& text,
                          const char* option) {
  dir.Write(file, text);
  std::vector<std::string> job = {"program", "--type", "27C256", "--sim", config, "--end", "0xFF", "--file", file};
  if (option) job.push_back(option);
  return RunBatch(dir, job);
}

// Data outside the job's range is refused with exit 2, naming the first
// address outside or both sizes, unless --allow-size-mismatch leaves it out
// and says how much; a file with no data is an error in every format.
TEST(BatchJobs, ImagesMustFitTheRange) {
  struct Case {
    const char* file;
    std::string text;
    int exitCode, allowedExitCode;
    const char* message;  // on stderr without the option
    const char* leftOut;  // on stdout with it
  };
  const Case cases[] = {
      {"fits.bin", std::string(0x100, '\x11'), 0, 0, "", nullptr},
      {"large.bin", std::string(300, '\x22'), 2, 0,
       "large.bin: the image holds 300 bytes, more than the 256 bytes of the range 0x00000-0x000FF of the buffer",
       "left out: 44 bytes of the image outside the range\n"},
      // 16 bytes at 0x00F8: eight in the range, eight behind it.
      {"across.hex", ":1000F800000102030405060708090A0B0C0D0E0F80\r\n:00000001FF\r\n", 2, 0,
       "across.hex: data at 0x00100 lies outside the range 0x00000-0x000FF of the buffer",
       "left out: 8 bytes of the image outside the range\n"},
      {"across.srec", "S11300F8000102030405060708090A0B0C0D0E0F7C\r\nS9030000FC\r\n", 2, 0,
       "across.srec: data at 0x00100 lies outside the range", "left out: 8 bytes of the image outside the range\n"},
      // Beyond the 768 KB buffer.
      {"beyond.hex", ":02000004000CEE\r\n:0100000055AA\r\n:00000001FF\r\n", 2, 2,
       "beyond.hex: line 2: address 0x000C0000 lies beyond the buffer", nullptr},
      {"empty.bin", "", 3, 3, "empty.bin: the file is empty", nullptr},
      {"empty.hex", "", 3, 3, "empty.hex: the file holds no data", nullptr},
      {"end.hex", ":00000001FF\r\n", 3, 3, "end.hex: the file holds no data", nullptr},
      {"empty.srec", "S9030000FC\r\n", 3, 3, "empty.srec: the file holds no data", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    for (const bool allow : {false, true}) {
      TempDir dir;
      const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
      const BatchRun run = ProgramFirstPage(dir, config, c.file, c.text, allow ? "--allow-size-mismatch" : nullptr);
      EXPECT_EQ(run.exitCode, allow ? c.allowedExitCode : c.exitCode) << allow << run.out << run.err;
      if (!allow) {
        EXPECT_TRUE(Has(run.err, c.message)) << run.err;
      } else if (c.leftOut) {
        EXPECT_TRUE(Has(run.out, c.leftOut)) << run.out;
        // What was left out never reached the chip.
        ASSERT_EQ(RunBatch(dir, {"read", "--type", "27C256", "--sim", config, "--end", "0x1FF", "--file", "back.bin"})
                      .exitCode,
                  0);
        EXPECT_EQ(dir.Read("back.bin").substr(0x100), std::string(0x100, '\xFF'));
      }
    }
  }
}

// What a careful reader refuses is never programmed: a HEX file cut at a line
// boundary, a record over an earlier record's data (unless --allow-overlap
// lets the later one win) and an S-record count that does not match; each
// names the file and, where there is one, the line (exit 3).
TEST(BatchJobs, CutOverlappingAndMiscountedFilesAreRefusedBeforeProgramming) {
  struct Case {
    const char* file;
    std::string text;
    const char* message;
    const char* allowed;  // the chip's first two bytes with --allow-overlap, nullptr: refused all the same
  };
  const Case cases[] = {
      {"cut.hex", ":020000001122CB\r\n", "cut.hex: no end-of-file record", nullptr},
      {"overlap.hex", ":020000001122CB\r\n:0100010033CB\r\n:00000001FF\r\n",
       "overlap.hex: line 2: data at 0x00000001 overlaps an earlier record (--allow-overlap lets the later record win)",
       "\x11\x33"},
      {"overlap.srec", "S10500001122C7\r\nS104000133C7\r\nS9030000FC\r\n",
       "overlap.srec: line 2: data at 0x00000001 overlaps an earlier record", "\x11\x33"},
      {"count.srec", "S10500001122C7\r\nS5030002FA\r\nS9030000FC\r\n",
       "count.srec: line 2: the record count 2 does not match the 1 data records before it", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    for (const bool allow : {false, true}) {
      TempDir dir;
      const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
      const BatchRun run = ProgramFirstPage(dir, config, c.file, c.text, allow ? "--allow-overlap" : nullptr);
      const bool programs = allow && c.allowed;
      EXPECT_EQ(run.exitCode, programs ? 0 : 3) << run.out << run.err;
      if (!programs) {
        EXPECT_TRUE(Has(run.err, c.message)) << run.err;
      }
      ASSERT_EQ(
          RunBatch(dir, {"read", "--type", "27C256", "--sim", config, "--end", "0xFF", "--file", "back.bin"}).exitCode,
          0);
      EXPECT_EQ(dir.Read("back.bin").substr(0, 2), programs ? std::string(c.allowed) : std::string(2, '\xFF'));
    }
  }
}

}  // namespace
}  // namespace vk::test
