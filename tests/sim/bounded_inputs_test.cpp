// The virtual card's configuration and contents readers against inputs that
// are not ordinary files or are far too large: each ends at once with its
// message (a hang would be the test's time-out), none reads without bound.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/cp437.h"
#include "sim/card_config.h"
#include "sim/contents_file.h"
#include "sim/virtual_card.h"
#include "support/temp_dir.h"

namespace vk::sim {
namespace {

enum class Source { Directory, Fifo, DevZero, Sparse, Empty };

struct SourceCase {
  const char* name;
  Source source;
  const char* configProblem;  // after "Simulationsdatei PATH"; nullptr: read as an empty configuration
  const char* eepromProblem;  // after "Inhaltsdatei PATH" for a 27C256
  const char* galProblem;     // nullptr: an empty GAL image is an erased chip
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

// Makes the source at path and gives the path to name in the configuration.
std::string Make(const test::TempDir& dir, Source source, const std::string& name) {
  const std::string path = dir / name;
  switch (source) {
    case Source::Directory: dir.MakeDir(name); break;
    case Source::Fifo: EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    case Source::DevZero: EXPECT_EQ(::symlink("/dev/zero", path.c_str()), 0); break;
    case Source::Sparse: {
      // Several gigabytes that take no room on the disk.
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
      EXPECT_EQ(::ftruncate(fd, off_t{6} << 30), 0);
      ::close(fd);
      break;
    }
    case Source::Empty: dir.Write(name, ""); break;
  }
  return path;
}

class BoundedInputs : public ::testing::TestWithParam<SourceCase> {};

TEST_P(BoundedInputs, ConfigurationReaderEndsWithItsMessage) {
  const SourceCase& c = GetParam();
  test::TempDir dir;
  const std::string path = Make(dir, c.source, "card.conf");
  CardConfig config;
  std::string text, error;
  const bool ok = LoadCardConfig(path, config, text, error);
  if (!c.configProblem) {
    EXPECT_TRUE(ok) << error;
    EXPECT_EQ(config.adapter, AdapterKind::Standard);
    return;
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, platform::Cp437("Simulationsdatei " + path + c.configProblem));
  // The card does not open on it either.
  EXPECT_EQ(OpenVirtualCard(path, error), nullptr);
}

TEST_P(BoundedInputs, ContentsReadersEndWithTheirMessages) {
  const SourceCase& c = GetParam();
  test::TempDir dir;
  const std::string eprom = Make(dir, c.source, "chip.bin");
  EpromChip chip(*FindChipKind("27C256"), 1);
  std::string problem;
  EXPECT_FALSE(ReadEpromImage(eprom, chip, problem));
  EXPECT_EQ(problem, "Inhaltsdatei " + eprom + c.eepromProblem);

  const std::string galPath = Make(dir, c.source, "chip.gal");
  GalChip gal(*FindChipKind("GAL16V8"));
  problem.clear();
  const bool ok = ReadGalImage(galPath, gal, problem);
  if (!c.galProblem) {
    EXPECT_TRUE(ok) << problem;
    return;
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(problem, "Inhaltsdatei " + galPath + c.galProblem);
}

INSTANTIATE_TEST_SUITE_P(Sources, BoundedInputs,
                         ::testing::Values(SourceCase{"Directory", Source::Directory, " ist ein Verzeichnis",
                                                      " ist ein Verzeichnis", " ist ein Verzeichnis"},
                                           SourceCase{"FifoWithoutWriter", Source::Fifo, " ist keine gewöhnliche Datei",
                                                      " ist keine gewöhnliche Datei", " ist keine gewöhnliche Datei"},
                                           SourceCase{"DevZero", Source::DevZero, " ist keine gewöhnliche Datei",
                                                      " ist keine gewöhnliche Datei", " ist keine gewöhnliche Datei"},
                                           SourceCase{"SparseGigabytes", Source::Sparse, " ist größer als 65536 Bytes",
                                                      " ist größer als 32768 Bytes", " ist größer als 65536 Bytes"},
                                           SourceCase{"Empty", Source::Empty, nullptr,
                                                      " hat 0 Bytes, ein 27C256 hat 32768", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vk::sim
