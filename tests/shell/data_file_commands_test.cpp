#include "shell/data_file_commands.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

#include "shell/console_files_fixture.h"
#include "support/child_process.h"
#include "support/load_sources.h"
#include "support/save_targets.h"

namespace vk::test {
namespace {

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  return bytes;
}

std::string BufferBytes(std::uint32_t start, std::uint32_t end) {
  std::string bytes;
  for (std::uint32_t a = start; a <= end; ++a) bytes += static_cast<char>(ReadBufferByte(a));
  return bytes;
}

void PutBytes(std::uint32_t start, const std::string& bytes) {
  for (std::size_t k = 0; k < bytes.size(); ++k) WriteBufferByte(start + k, static_cast<std::uint8_t>(bytes[k]));
}

class BinaryLoadTest : public ConsoleFilesTest {
 protected:
  // Loads name from the start 0x100 over an end of 0x77, so that a load that
  // reads nothing shows in fileEnd; true while the buffer is still erased.
  bool LoadKeepsBufferErased(const std::string& name) {
    boxes.clear();
    settings.fileName = name;
    settings.fileStart = 0x100;
    settings.fileEnd = 0x77;
    LoadDataFile();
    bool erased = true;
    for (std::uint32_t a = 0; a <= static_cast<std::uint32_t>(settings.bufferEnd); ++a)
      erased = erased && ReadBufferByte(a) == 0xFF;
    return erased;
  }
};

TEST_F(BinaryLoadTest, ImageLandsAtFileStartAcrossBankBoundaries) {
  UseBanks(3);
  for (std::int32_t start : {0x0000, 0x0100, 0x8001}) {
    SCOPED_TRACE(start);
    const std::string image = RandomBytes(0x10000 + 0x1234, start + 1);
    settings.fileName = dir.Write("image.bin", image);
    settings.fileStart = start;
    LoadDataFile();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(settings.fileEnd, start + static_cast<std::int32_t>(image.size()) - 1);
    auto model = FreshModel();
    for (std::size_t k = 0; k < image.size(); ++k) model[start + k] = static_cast<std::uint8_t>(image[k]);
    ExpectBuffer(model);
    PutBytes(0, std::string(settings.bufferEnd + 1, '\xFF'));
  }
}

TEST_F(BinaryLoadTest, ExactFitLoadsAndOneByteMoreIsRefused) {
  settings.fileStart = settings.bufferEnd + 1 - 4096;
  settings.fileName = dir.Write("fit.bin", RandomBytes(4096, 7));
  LoadDataFile();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(settings.fileEnd, settings.bufferEnd);
  EXPECT_EQ(BufferBytes(settings.fileStart, settings.bufferEnd), dir.Read("fit.bin"));

  UseBanks(2);
  settings.fileStart = settings.bufferEnd + 1 - 4096;
  settings.fileEnd = 0x1234;
  settings.fileName = dir.Write("over.bin", RandomBytes(4097, 8));
  LoadDataFile();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"End-Adresse > Speicherende !"});
  EXPECT_EQ(boxes[0].options, mfError | mfOKButton);
  EXPECT_EQ(settings.fileEnd, 0x1234);
  ExpectBuffer(FreshModel());
}

TEST_F(BinaryLoadTest, StartOutsideTheBufferHasNoRoom) {
  settings.fileName = dir.Write("one.bin", "x");
  for (std::int32_t start : {settings.bufferEnd + 1, -1, INT32_MIN}) {
    boxes.clear();
    settings.fileStart = start;
    LoadDataFile();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"End-Adresse > Speicherende !"}) << start;
  }
}

TEST_F(BinaryLoadTest, EmptyFileLoadsNothingAndEndsBeforeStart) {
  settings.fileStart = 0x200;
  settings.fileName = dir.Write("empty.bin", "");
  LoadDataFile();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(settings.fileEnd, 0x1FF);
  ExpectBuffer(FreshModel());
}

// A load that fails says so: a box naming the file and why, and nothing of
// the buffer or the range changes.
TEST_F(BinaryLoadTest, MissingFileOrDirectoryChangesNothingAndSaysWhy) {
  dir.MakeDir("sub.bin");
  const struct {
    std::string name;
    std::string box;
  } cases[] = {
      {dir / "missing.bin", "Datei " + dir / "missing.bin" + " nicht gefunden!"},
      {dir / "missing.hex", "Datei " + dir / "missing.hex" + " nicht gefunden!"},
      {dir / "no/such/dir.bin", "Datei " + dir / "no/such/dir.bin" + " nicht gefunden!"},
      {dir / "sub.bin", "Datei " + dir / "sub.bin" + " ist ein Verzeichnis!"},
  };
  for (const auto& c : cases) {
    boxes.clear();
    settings.fileName = c.name;
    settings.fileEnd = 0x77;
    EXPECT_FALSE(LoadDataFile());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
    EXPECT_EQ(settings.fileEnd, 0x77) << c.name;
  }
  ExpectBuffer(FreshModel());
}

// A file that is there but cannot be opened: the buffer and the range keep
// what they hold, and a box says why. Run as a user without read access (root
// reads every file, so the child becomes nobody first).
TEST_F(BinaryLoadTest, UnreadableFileLeavesTheBufferAsItWas) {
  const std::string bin = dir.Write("locked.bin", std::string(0x300, '\x11'));
  const std::string hex = dir.Write("locked.hex", ":0100000011EE\r\n:00000001FF\r\n");
  ASSERT_EQ(::chmod(bin.c_str(), 0), 0);
  ASSERT_EQ(::chmod(hex.c_str(), 0), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const ChildOutcome outcome = RunInChild([&](int out) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 90;
    struct stat info {};
    if (::stat(bin.c_str(), &info) != 0) return 93;  // the temporary directory is out of that user's reach
    if (std::FILE* probe = std::fopen(bin.c_str(), "rb")) {
      std::fclose(probe);
      return 91;  // readable after all: nothing to show here
    }
    std::string report;
    for (const std::string& name : {bin, hex}) {
      const bool untouched = LoadKeepsBufferErased(name);
      char line[64];
      std::snprintf(line, sizeof line, "end %X, buffer %s, boxes", static_cast<unsigned>(settings.fileEnd),
                    untouched ? "untouched" : "changed");
      report += line;
      for (const auto& box : boxes) report += " " + box.text;
      report += "\n";
    }
    return ::write(out, report.data(), report.size()) == static_cast<ssize_t>(report.size()) ? 0 : 92;
  });
  if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 91) GTEST_SKIP() << "the files stay readable here";
  if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 93)
    GTEST_SKIP() << "the test directory is out of reach";
  ASSERT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << DescribeStatus(outcome.status);
  EXPECT_EQ(outcome.output, "end 77, buffer untouched, boxes Datei " + bin +
                                " kein Zugriff!\n"
                                "end 77, buffer untouched, boxes Datei " +
                                hex + " kein Zugriff!\n");
}

// Whatever lies under the name, a load ends at once and reads nothing it
// cannot hold: a device, a FIFO or a directory is no file to load (a box says
// so), a binary image is measured by its size, a HEX file by its longest
// record and size.
TEST_F(BinaryLoadTest, EachBadSourceEndsAtOnceWithItsOutcome) {
  const std::string kFaulty = "Fehler in HEX-Datei!", kNoRoom = "End-Adresse > Speicherende !";
  const std::string kDirectory = "ist ein Verzeichnis!", kNotOrdinary = "ist keine normale Datei!",
                    kLocked = "kein Zugriff!";
  const struct {
    const char* what;
    std::string bin;  // box of a binary load ("" none), "end": no box, and it ends before the start
    std::string hex;
  } outcomes[] = {
      {"directory", kDirectory, kDirectory},
      {"FIFO without a writer", kNotOrdinary, kNotOrdinary},
      {"link to /dev/zero", kNotOrdinary, kNotOrdinary},
      {"sparse file of 6 GB", kNoRoom, kFaulty},
      {"one line without end", kNoRoom, kFaulty},
      {"empty file", "end", kFaulty},
      {"unreadable file", kLocked, kLocked},
  };
  ASSERT_EQ(std::size(outcomes), LoadSourceCases().size());
  for (std::size_t k = 0; k < std::size(outcomes); ++k) {
    const LoadSourceCase& source = LoadSourceCases()[k];
    ASSERT_STREQ(source.what, outcomes[k].what);
    for (const char* ext : {".bin", ".hex"}) {
      SCOPED_TRACE(std::string(source.what) + ext);
      TempDir here;
      ASSERT_EQ(::chmod(here.path().c_str(), 0755), 0);
      ASSERT_EQ(source.make(here, std::string("x") + ext), "");
      const bool binary = std::string(ext) == ".bin";
      const std::string expected = binary ? outcomes[k].bin : outcomes[k].hex;
      // fileEnd: before the start for an empty image.
      const std::int32_t end = expected == "end" ? 0xFF : 0x77;
      const auto load = [&] {
        const bool untouched = LoadKeepsBufferErased(here / (std::string("x") + ext));
        const std::string box = boxes.empty() ? std::string() : boxes[0].text;
        // A box that names the file ends in the reason.
        const std::string shown = expected == "end" ? "" : expected;
        const bool named = box.starts_with("Datei ") ? box.ends_with(" " + shown) : box == shown;
        const bool ok = untouched && boxes.size() <= 1 && named && settings.fileEnd == end;
        if (!ok) std::fprintf(stderr, "box \"%s\", end %X\n", box.c_str(), static_cast<unsigned>(settings.fileEnd));
        return ok ? 0 : 1;
      };
      EXPECT_EQ(source.unreadable ? ReadAsNobody(load) : load(), 0);
    }
  }
}

// A HEX file goes to its own addresses, and the range of loading and saving
// becomes the range it filled.
TEST_F(BinaryLoadTest, HexExtensionInAnyCaseReadsIntelHex) {
  for (const char* name : {"rom.hex", "ROM.HEX", "Rom.Hex"}) {
    UseBanks(1);
    settings.fileStart = 0x5000;  // plays no part in a HEX load
    settings.fileEnd = 0x42;
    settings.fileName = dir.Write(name, ":020100001234B7\r\n:00000001FF\r\n");
    LoadDataFile();
    EXPECT_TRUE(boxes.empty()) << name;
    EXPECT_EQ(ReadBufferByte(0x100), 0x12) << name;
    EXPECT_EQ(ReadBufferByte(0x101), 0x34) << name;
    EXPECT_EQ(ReadBufferByte(0x5000), 0xFF) << name;
    EXPECT_EQ(settings.fileStart, 0x100) << name;
    EXPECT_EQ(settings.fileEnd, 0x101) << name;
  }
  settings.fileStart = 0x5000;
  settings.fileName = dir.Write("rom.hexa", ":020100001234B7\r\n");
  LoadDataFile();
  EXPECT_EQ(ReadBufferByte(0x5000), ':');  // not HEX: a binary image at fileStart
}

TEST_F(BinaryLoadTest, FaultyHexFileShowsItsBox) {
  settings.fileName = dir.Write("bad.HEX", "nonsense\r\n");
  LoadDataFile();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Fehler in HEX-Datei!"});
  EXPECT_EQ(boxes[0].options, mfError | mfOKButton);
}

// One Intel HEX record with a correct checksum.
std::string HexRecord(unsigned type, unsigned address, const std::vector<unsigned>& data) {
  char text[16];
  unsigned sum = static_cast<unsigned>(data.size()) + (address >> 8) + (address & 0xFF) + type;
  std::snprintf(text, sizeof text, ":%02zX%04X%02X", data.size(), address & 0xFFFF, type);
  std::string line = text;
  for (unsigned b : data) {
    std::snprintf(text, sizeof text, "%02X", b);
    line += text;
    sum += b;
  }
  std::snprintf(text, sizeof text, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
  return line + text;
}

std::vector<unsigned> Counting(unsigned first, unsigned n) {
  std::vector<unsigned> bytes;
  for (unsigned k = 0; k < n; ++k) bytes.push_back((first + k) & 0xFF);
  return bytes;
}

// The console reads the address records of larger images as the batch program
// does: a linear record (04) sets the upper 16 address bits and a record runs
// on linearly across 64 KB, under a segment record (02) it wraps within its
// segment, the start records (03, 05) carry nothing; the range of loading and
// saving becomes the range the file filled.
TEST_F(BinaryLoadTest, HexAddressRecordsPlaceTheDataAsTheBatchProgramDoes) {
  const std::string end = ":00000001FF\r\n";
  struct Placed {
    std::uint32_t address;
    unsigned first, count;  // Counting(first, count) from address on
  };
  const struct {
    const char* name;
    std::string text;
    std::vector<Placed> placed;
    std::int32_t low, high;
  } cases[] = {
      {"linear record above 64 KB",
       HexRecord(4, 0, {0, 2}) + HexRecord(0, 0x1234, Counting(1, 4)) + end,
       {{0x21234, 1, 4}},
       0x21234,
       0x21237},
      {"record across 64 KB under a linear record",
       HexRecord(4, 0, {0, 1}) + HexRecord(0, 0xFFF8, Counting(1, 16)) + end,
       {{0x1FFF8, 1, 16}},
       0x1FFF8,
       0x20007},
      {"segment record wraps within its segment",
       HexRecord(2, 0, {0x10, 0}) + HexRecord(0, 0xFFF8, Counting(1, 16)) + end,
       {{0x1FFF8, 1, 8}, {0x10000, 9, 8}},
       0x10000,
       0x1FFFF},
      {"start records among the data",
       HexRecord(3, 0, {0, 0, 0x12, 0x34}) + HexRecord(0, 0x40, Counting(7, 2)) + HexRecord(4, 0, {0, 1}) +
           HexRecord(0, 0x40, Counting(9, 2)) + HexRecord(5, 0, {0, 1, 0, 0x40}) + end,
       {{0x40, 7, 2}, {0x10040, 9, 2}},
       0x40,
       0x10041},
      {"a record of count and address 0 ends only a file without address records",
       HexRecord(4, 0, {0, 0}) + HexRecord(0, 0, {}) + HexRecord(0, 0x10, Counting(3, 1)) + end,
       {{0x10, 3, 1}},
       0x10,
       0x10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseBanks(3);
    settings.fileStart = 0x5000;
    settings.fileName = dir.Write("image.hex", c.text);
    EXPECT_TRUE(LoadDataFile());
    EXPECT_TRUE(boxes.empty()) << BoxTexts().front();
    auto model = FreshModel();
    for (const Placed& p : c.placed)
      for (unsigned k = 0; k < p.count; ++k) model[p.address + k] = static_cast<std::uint8_t>(p.first + k);
    ExpectBuffer(model);
    EXPECT_EQ(settings.fileStart, c.low);
    EXPECT_EQ(settings.fileEnd, c.high);
  }
}

// A HEX file cut at a line boundary has no end-of-file record: the console
// says the file is faulty (what it placed stays in the buffer).
TEST_F(BinaryLoadTest, HexFileWithoutEndRecordIsFaulty) {
  settings.fileName = dir.Write("cut.hex", HexRecord(0, 0x100, Counting(1, 4)));
  LoadDataFile();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Fehler in HEX-Datei!"});
  EXPECT_EQ(ReadBufferByte(0x100), 1);
}

class BinarySaveTest : public ConsoleFilesTest {
 protected:
  void SetUp() override {
    ConsoleFilesTest::SetUp();
    PutBytes(0, RandomBytes(settings.bufferEnd + 1, 3));
  }
  void Save(const std::string& name, std::int32_t start, std::int32_t end) {
    settings.fileName = dir / name;
    settings.fileStart = start;
    settings.fileEnd = end;
    SaveDataRange();
  }
  const std::string kOverwrite = "Soll vorhandene Datei überschrieben werden!";
};

// What the console saves it loads again: the name's extension says the format
// (.hex Intel HEX, .s28 S2 records, anything else a binary image), and each
// loads back to the same bytes of the buffer across a bank boundary; an S1
// file cannot hold an address above 64 KB and is not written.
TEST_F(BinarySaveTest, SavedFormatsLoadBackToTheSameBuffer) {
  const std::int32_t first = 0xFFF0, last = 0x1000F;
  const std::string image = BufferBytes(first, last);
  const struct {
    const char* name;
    const char* starts;  // the file's first characters
  } forms[] = {{"x.hex", ":10FFF000"}, {"x.HEX", ":10FFF000"}, {"x.s28", "S0"}, {"x.rom", nullptr}, {"x.dat", nullptr}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    Save(form.name, first, last);
    EXPECT_TRUE(boxes.empty());
    const std::string text = dir.Read(form.name);
    if (form.starts) {
      EXPECT_TRUE(text.starts_with(form.starts)) << text.substr(0, 20);
    } else {
      EXPECT_EQ(text, image);
    }
    if (text.starts_with(":")) {
      EXPECT_NE(text.find("\r\n:020000040001F9\r\n"), std::string::npos);
    }
    if (std::string(form.name) == "x.s28") {
      EXPECT_NE(text.find("\r\nS2140100"), std::string::npos);
    }
    PutBytes(first, std::string(image.size(), '\0'));
    settings.fileStart = first;
    ASSERT_TRUE(LoadDataFile());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(BufferBytes(first, last), image);
    EXPECT_EQ(settings.fileStart, first);
    EXPECT_EQ(settings.fileEnd, last);
  }
  Save("x.s19", first, last);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"End-Adresse zu groß für diese S-Records!"});
  EXPECT_FALSE(std::filesystem::exists(dir / "x.s19"));
}

// Over the file the buffer was last loaded from, a range that keeps less than
// the file gave asks with its own text and starts on "Nein"; the whole range
// asks as ever.
TEST_F(BinarySaveTest, ShrinkingSaveOverTheLoadedFileAsksStartingOnNein) {
  Save("loaded.hex", 0x100, 0x1FF);
  ASSERT_TRUE(LoadDataFile());
  const std::string file = dir.Read("loaded.hex");
  answers = {tv::cmNo};
  Save("loaded.hex", 0x100, 0x17F);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Soll vorhandene Datei überschrieben werden? Sie enthält mehr Daten als der Bereich!");
  EXPECT_EQ(boxes[0].options, mfError | mfYesButton | mfNoButton | mfNoFocused);
  EXPECT_EQ(dir.Read("loaded.hex"), file);
  boxes.clear();
  answers = {tv::cmNo};
  Save("loaded.hex", 0x100, 0x1FF);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kOverwrite});
  EXPECT_EQ(boxes[0].options, mfError | mfYesButton | mfNoButton);
  // Another file under the same range asks as ever.
  Save("other.bin", 0x100, 0x17F);
  boxes.clear();
  answers = {tv::cmNo};
  Save("other.bin", 0x100, 0x10F);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kOverwrite});
}

TEST_F(BinarySaveTest, NewFileIsWrittenWithoutQuestion) {
  Save("new.bin", 0xFFF0, 0x1000F);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(dir.Read("new.bin"), BufferBytes(0xFFF0, 0x1000F));
  Save("one.bin", 0x1234, 0x1234);
  EXPECT_EQ(dir.Read("one.bin"), BufferBytes(0x1234, 0x1234));
  Save("all.bin", 0, settings.bufferEnd);
  EXPECT_EQ(dir.Read("all.bin"), BufferBytes(0, settings.bufferEnd));
}

// The console has no standard streams to save into: a file named "-" in the
// working directory is a file like any other.
TEST_F(BinarySaveTest, DashIsAFileOfThatName) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  settings.fileName = "-";
  settings.fileStart = 0x10;
  settings.fileEnd = 0x1F;
  SaveDataRange();
  std::filesystem::current_path(before);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(dir.Read("-"), BufferBytes(0x10, 0x1F));
}

TEST_F(BinarySaveTest, OverwriteOnlyAfterYes) {
  dir.Write("old.bin", std::string(100000, 'o'));
  for (std::uint16_t refusal : {tv::cmNo, tv::cmCancel}) {
    boxes.clear();
    answers = {refusal};
    Save("old.bin", 0, 0x7FFF);
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{kOverwrite});
    EXPECT_EQ(boxes[0].options, mfError | mfYesButton | mfNoButton);
    EXPECT_EQ(dir.Read("old.bin"), std::string(100000, 'o'));
  }
  boxes.clear();
  answers = {tv::cmYes};
  Save("old.bin", 0, 0x7FFF);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kOverwrite});
  EXPECT_EQ(dir.Read("old.bin"), BufferBytes(0, 0x7FFF));
}

TEST_F(BinarySaveTest, EmptyRangeAsksFirstThenWritesNothing) {
  dir.Write("old.bin", "keep");
  answers = {tv::cmYes};
  Save("old.bin", 0x200, 0x1FF);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{kOverwrite});
  EXPECT_EQ(dir.Read("old.bin"), "keep");
  boxes.clear();
  Save("none.bin", 0x200, 0x100);
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "none.bin"));
}

TEST_F(BinarySaveTest, RangeBeyondTheBufferWritesNothing) {
  Save("far.bin", 0, settings.bufferEnd + 0x100);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"End-Adresse > Speicherende !"});
  EXPECT_FALSE(std::filesystem::exists(dir / "far.bin"));
}

// Only an ordinary file (or where nothing is yet) is saved to, with the
// question when one exists; anything else under the name is refused with a box
// and left exactly as it was.
TEST_F(BinarySaveTest, EachKindOfTargetIsSavedAskedOrRefused) {
  for (const SaveTargetCase& t : SaveTargetCases()) {
    SCOPED_TRACE(t.what);
    TempDir targets;
    if (const std::string why = t.make(targets); !why.empty()) {
      std::cout << "[  SKIPPED ] " << t.what << ": " << why << "\n";
      continue;
    }
    const mode_t modeBefore = ModeOf(targets / "out");
    std::vector<std::string> entries = Entries(targets);
    boxes.clear();
    answers = {tv::cmYes};
    settings.fileName = targets / "out";
    settings.fileStart = 0x100;
    settings.fileEnd = 0x1FF;
    SaveDataRange();
    EXPECT_EQ(EntryType(targets / "out"), t.typeAfter);
    if (platform::Replaceable(t.kind)) {
      EXPECT_EQ(BoxTexts(), t.kind == platform::SaveTargetKind::Ordinary ? std::vector<std::string>{kOverwrite}
                                                                         : std::vector<std::string>{});
      EXPECT_EQ(targets.Read(t.finalName), BufferBytes(0x100, 0x1FF));
      if (t.kind == platform::SaveTargetKind::Ordinary) {
        EXPECT_EQ(ModeOf(targets / t.finalName), modeBefore);
      } else {
        entries.push_back(t.finalName);
      }
      std::sort(entries.begin(), entries.end());
    } else {
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Ziel ist keine normale Datei!"});
      EXPECT_EQ(boxes[0].options, mfError | mfOKButton);
      EXPECT_EQ(ModeOf(targets / "out"), modeBefore);
    }
    EXPECT_EQ(Entries(targets), entries);
  }
}

// A write that fails (here: the file-size limit, which holds for root too)
// leaves the old file as it was, and the drive question offers a retry.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { Lift(); }
  void Lift() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

TEST_F(BinarySaveTest, FailedSaveLeavesTheOldFileIntact) {
  const std::string old(3000, 'o');
  dir.Write("old.bin", old);
  answers = {tv::cmYes, tv::cmNo};
  {
    FileSizeLimit limit(4096);
    Save("old.bin", 0, 0xFFFF);
  }
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kOverwrite, "Laufwerk nicht bereit!  Wiederholen ?"}));
  EXPECT_EQ(boxes[1].options, mfWarning | mfYesButton | mfNoButton);
  EXPECT_EQ(dir.Read("old.bin"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no leftovers
}

TEST_F(BinarySaveTest, RetryAfterAFailedSaveWritesTheFile) {
  dir.Write("old.bin", "old");
  FileSizeLimit limit(4096);
  SetMessageBoxHandler([&](const std::string& text, std::uint16_t) {
    boxes.push_back({platform::Utf8(text), 0});
    if (boxes.size() == 2) limit.Lift();  // at the drive question the operator makes room
    return tv::cmYes;
  });
  Save("old.bin", 0, 0xFFFF);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kOverwrite, "Laufwerk nicht bereit!  Wiederholen ?"}));
  EXPECT_EQ(dir.Read("old.bin"), BufferBytes(0, 0xFFFF));
}

}  // namespace
}  // namespace vk::test
