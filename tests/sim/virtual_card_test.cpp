// The card as the console opens it: default, contents kept across runs,
// configuration read again at adapter detection, speed.
#include "sim/virtual_card.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "card_fixture.h"
#include "support/temp_dir.h"

namespace vk::sim::test {
namespace {

std::vector<std::string> Files(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) names.push_back(std::filesystem::relative(entry.path(), dir).string());
  std::sort(names.begin(), names.end());
  return names;
}

class OpenedCardTest : public CardTest {
 protected:
  platform::PortBus& Open(const std::string& path) {
    std::string error;
    bus_ = OpenVirtualCard(path, error);
    EXPECT_NE(bus_, nullptr) << error;
    drive_ = std::make_unique<PortDriver>(*bus_, clock_);
    return *bus_;
  }
  VirtualCard& Card() { return dynamic_cast<VirtualCard&>(*bus_); }
  PortDriver& Drive() { return *drive_; }
  void Close() {
    drive_.reset();
    bus_.reset();
  }
  void ProgramByte(std::uint32_t a, std::uint8_t value) {
    Drive().PowerUpProgram(k27256, a);
    Drive().Run(PortDriver::Before(k27256, a));
    EXPECT_TRUE(Drive().ProgramLocation(k27256, a, value, 10, 25, 3));
    Drive().PowerDownProgram(k27256, a);
    Drive().ResetCard();
  }
  int ReadByte(std::uint32_t a) {
    Drive().StartRead(k27256, a);
    const int value = Drive().ReadByte(k27256, a);
    Drive().ResetCard();
    return value;
  }

  vk::test::TempDir dir_;
  StateHome home_{dir_.path() + "state"};  // the default state directory, inside the test's own
  std::unique_ptr<platform::PortBus> bus_;
  std::unique_ptr<PortDriver> drive_;
};

// Without configuration: the standard adapter with an erased 27C256, whose
// contents are not kept.
TEST_F(OpenedCardTest, DefaultIsAnErased27C256OnTheStandardAdapter) {
  Open("");
  Drive().ResetCard();
  const int id = Drive().In(7);
  EXPECT_TRUE(id != 0x00 && id != 0xFD && id != 0xF7 && id != 0xFF) << id;
  EXPECT_STREQ(Card().Eprom(1)->kind().name, "27C256");
  EXPECT_EQ(ReadByte(0), 0xFF);
  EXPECT_EQ(ReadByte(0x7FFF), 0xFF);
  ProgramByte(0x7FFF, 0x42);
  EXPECT_EQ(ReadByte(0x7FFF), 0x42);
  Close();
  EXPECT_TRUE(Files(dir_.path()).empty());
}

// A chip programmed in one run reads back in the next; the file is replaced
// whole and nothing else is left beside it.
TEST_F(OpenedCardTest, EpromContentsPersistAcrossRuns) {
  const std::string conf =
      dir_.Write("lab.conf", "adapter = gang\nsocket1 = 27C256\nsocket2 = 27C256 two.bin\nstate = chips\n");
  Open(conf);
  Drive().ResetCard();
  EXPECT_EQ(Files(dir_.path()), std::vector<std::string>{"lab.conf"}) << "nothing changed, nothing written";

  Drive().PowerUpProgram(k27256, 0x1234, true);
  Drive().Run(PortDriver::GangBefore(k27256));
  Drive().PutAddress(k27256, 0x1234);
  Drive().Out(0, 0x55);
  Drive().Run(PortDriver::GangPulseOn(k27256, 0x1234, 0xFC));
  Drive().Wait(20);
  Drive().Run(PortDriver::GangPulseOff(k27256, 0x1234));
  Drive().ResetCard();
  EXPECT_EQ(Files(dir_.path()),
            (std::vector<std::string>{"chips/lab-socket1-27C256.bin", "chips/two.bin", "lab.conf"}));
  const std::string image = dir_.Read("chips/two.bin");
  ASSERT_EQ(image.size(), 0x8000u);
  EXPECT_EQ(static_cast<unsigned char>(image[0x1234]), 0x55);
  EXPECT_EQ(static_cast<unsigned char>(image[0x1235]), 0xFF);
  Close();

  Open(conf);
  for (int socket : {1, 2, 3}) {
    Drive().StartRead(k27256, 0x1234, socket);
    EXPECT_EQ(Drive().ReadByte(k27256, 0x1234, true), socket == 3 ? 0xFF : 0x55) << socket;
  }
  Drive().ResetCard();
  Close();
  EXPECT_EQ(dir_.Read("chips/two.bin"), image);
}

TEST_F(OpenedCardTest, GalRowsPersistAcrossRuns) {
  const std::string conf = dir_.Write("gal.conf", "adapter = gal\nsocket1 = GAL20V8\nstate = .\n");
  std::string row(64, '1');
  row[3] = row[40] = '0';
  Open(conf);
  {
    GalDriver gal(Drive(), kGal20V8);
    gal.PowerUp();
    gal.WriteRow(39, row);
    gal.PowerDown();
  }
  Close();
  Open(conf);
  GalDriver gal(Drive(), kGal20V8);
  gal.PowerUp();
  EXPECT_EQ(gal.ReadRow(39), row);
  EXPECT_EQ(gal.ReadRow(38), std::string(64, '1'));
  gal.PowerDown();
}

// A contents file that does not fit its chip ends the start with a message
// naming it, and is left as it was.
TEST_F(OpenedCardTest, BadContentsFileStopsTheStart) {
  const std::string conf = dir_.Write("lab.conf", "socket1 = 27C256 rom.bin\nstate = .\n");
  dir_.Write("rom.bin", std::string(100, 'x'));
  std::string error;
  EXPECT_EQ(OpenVirtualCard(conf, error), nullptr);
  EXPECT_NE(error.find(dir_ / "rom.bin"), std::string::npos) << error;
  EXPECT_NE(error.find("100 Bytes"), std::string::npos) << error;
  EXPECT_EQ(dir_.Read("rom.bin"), std::string(100, 'x'));

  dir_.Write("gal.conf", "adapter = gal\nstate = .\nsocket1 = GAL16V8 fuses.gal\n");
  dir_.Write("fuses.gal", "0 0101\n");
  EXPECT_EQ(OpenVirtualCard(dir_ / "gal.conf", error), nullptr);
  EXPECT_NE(error.find("Zeile 1"), std::string::npos) << error;
}

// The file is read again whenever the adapter byte is read with no supply on:
// that is how the operator changes the adapter. A malformed file changes
// nothing until it is mended.
TEST_F(OpenedCardTest, ConfigurationIsReadAgainAtAdapterDetection) {
  const std::string conf = dir_.Write("card.conf", "adapter = standard\nstate = .\n");
  Open(conf);
  ProgramByte(0x10, 0x99);
  Drive().ResetCard();
  EXPECT_NE(Drive().In(7), 0xF7);

  dir_.Write("card.conf", "adapter = gal\nstate = .\n");
  EXPECT_EQ(Drive().In(7), 0xF7);
  dir_.Write("card.conf", "adapter = gang\nstate = .\nsocket9 = 27C256\n");
  EXPECT_EQ(Drive().In(7), 0xF7);
  dir_.Write("card.conf", "adapter = gang\nstate = .\nsocket3 = 27C512\n");
  EXPECT_EQ(Drive().In(7), 0x00);
  EXPECT_STREQ(Card().Eprom(3)->kind().name, "27C512");

  Drive().Out(5, 0x20);
  dir_.Write("card.conf", "adapter = 16bit\nstate = .\n");
  EXPECT_EQ(Drive().In(7), 0x00) << "not while a chip is powered";
  Drive().Out(5, 0x00);
  EXPECT_EQ(Drive().In(7), 0xFD);

  dir_.Write("card.conf", "adapter = standard\nstate = .\n");
  Drive().ResetCard();
  EXPECT_NE(Drive().In(7), 0xFD);
  EXPECT_EQ(ReadByte(0x10), 0x99) << "the chip came back with its contents";
}

// The console changes its working directory as the operator browses: the file
// named relative to where it started is still the one read again.
TEST_F(OpenedCardTest, RelativeConfigurationSurvivesAChangeOfDirectory) {
  const std::filesystem::path start = std::filesystem::current_path();
  dir_.Write("card.conf", "adapter = standard\n");
  std::filesystem::current_path(dir_.path());
  Open("card.conf");
  std::filesystem::current_path("/");
  dir_.Write("card.conf", "adapter = gal\n");
  const int id = Drive().In(7);
  std::filesystem::current_path(start);
  EXPECT_EQ(id, 0xF7);
}

TEST_F(OpenedCardTest, InstantSpeedRunsOnTheCardsOwnClock) {
  platform::Clock& before = platform::ActiveClock();
  const std::string conf = dir_.Write("card.conf", "speed = real\n");
  Open(conf);
  EXPECT_EQ(&platform::ActiveClock(), &before);

  dir_.Write("card.conf", "speed = instant\n");
  Drive().In(7);
  platform::Clock& instant = platform::ActiveClock();
  EXPECT_NE(&instant, &before);
  const std::uint64_t start = instant.NowNs();
  instant.BusyWaitNs(3'600'000'000'000);  // an hour, at once
  EXPECT_EQ(instant.NowNs() - start, 3'600'000'000'000u);

  dir_.Write("card.conf", "speed = real\n");
  Drive().In(7);
  EXPECT_EQ(&platform::ActiveClock(), &before);
  dir_.Write("card.conf", "speed = instant\n");
  Drive().In(7);
  Close();
  EXPECT_EQ(&platform::ActiveClock(), &before);
}

// The emergency exit's reset reaches the card through OutFromSignal: the cells
// the chip took in the pass stand in its contents file, without the save of
// an ordinary power-down; the EPROM's and the GAL's alike.
TEST_F(OpenedCardTest, TheSignalTimeResetPutsWhatTheChipsTookInPlace) {
  const std::string conf = dir_.Write("lab.conf", "socket1 = 27C256 rom.bin\nstate = .\n");
  Open(conf);
  Drive().PowerUpProgram(k27256, 0x123);
  Drive().Run(PortDriver::Before(k27256, 0x123));
  EXPECT_TRUE(Drive().ProgramLocation(k27256, 0x123, 0x5A, 10, 25, 3));
  EXPECT_TRUE(Drive().ProgramLocation(k27256, 0x124, 0xA5, 10, 25, 3));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "rom.bin"));
  for (int k : {4, 2, 3, 5}) Card().OutFromSignal(static_cast<std::uint16_t>(0x280 + k), 0);
  const std::string image = dir_.Read("rom.bin");
  ASSERT_EQ(image.size(), 0x8000u);
  EXPECT_EQ(static_cast<std::uint8_t>(image[0x123]), 0x5A);
  EXPECT_EQ(static_cast<std::uint8_t>(image[0x124]), 0xA5);
  EXPECT_EQ(std::count(image.begin(), image.end(), '\xFF'), 0x8000 - 2);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "rom.bin.pending"));
  Close();

  const std::string gal = dir_.Write("gal.conf", "adapter = gal\nsocket1 = GAL16V8 fuses.gal\nstate = .\n");
  Open(gal);
  GalDriver rows(Drive(), kGal16V8);
  rows.PowerUp();
  rows.WriteRow(5, std::string(32, '0') + std::string(32, '1'));
  for (int k : {4, 2, 3, 5}) Card().OutFromSignal(static_cast<std::uint16_t>(0x280 + k), 0);
  const std::string text = dir_.Read("fuses.gal");
  EXPECT_NE(text.find("\n5 " + std::string(32, '0') + std::string(32, '1') + "\n"), std::string::npos) << text;
}

// A contents file that cannot be written (here a directory took its name
// after the card opened) is counted as a failed save, at power-down and
// when the card goes away; the chip keeps what it took meanwhile.
TEST_F(OpenedCardTest, AContentsFileThatCannotBeWrittenIsAFailedSave) {
  const std::string conf = dir_.Write("lab.conf", "socket1 = 27C256 rom.bin\nstate = .\n");
  Open(conf);
  dir_.MakeDir("rom.bin");
  ProgramByte(0x10, 0x42);
  EXPECT_EQ(Card().saveFailures(), 1u);
  EXPECT_EQ(Card().Eprom(1)->Cell(0x10), 0x42);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "rom.bin.pending"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "rom.bin"));
  ProgramByte(0x11, 0x43);
  EXPECT_EQ(Card().saveFailures(), 2u);
}

// What stands under the contents name or its temporary name and is not an
// ordinary file survives a save untouched: under the contents name the save
// fails, under the temporary name the contents are written beside it the
// ordinary way. A leftover ordinary temporary file is replaced.
TEST_F(OpenedCardTest, OnlyOrdinaryFilesAreReplacedBesideTheContents) {
  namespace fs = std::filesystem;
  enum class Thing { Fifo, DanglingLink, Leftover };
  struct Case {
    const char* name;
    Thing thing;
    bool saved;
  };
  const Case cases[] = {
      {"rom.bin", Thing::Fifo, false},
      {"rom.bin.pending", Thing::Fifo, true},
      {"rom.bin.pending", Thing::DanglingLink, true},
      {"rom.bin.pending", Thing::Leftover, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string(c.thing == Thing::Fifo ? " FIFO" : " other"));
    fs::remove(dir_ / "rom.bin");
    fs::remove(dir_ / "rom.bin.pending");
    const std::string conf = dir_.Write("lab.conf", "socket1 = 27C256 rom.bin\nstate = .\n");
    Open(conf);
    const std::string name = dir_ / c.name;
    switch (c.thing) {
      case Thing::Fifo: ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); break;
      case Thing::DanglingLink: fs::create_symlink(dir_ / "nowhere", name); break;
      case Thing::Leftover: dir_.Write(c.name, "old"); break;
    }
    ProgramByte(0x10, 0x42);
    EXPECT_EQ(Card().saveFailures(), c.saved ? 0u : 1u);
    Close();
    const fs::file_status status = fs::symlink_status(name);
    switch (c.thing) {
      case Thing::Fifo: EXPECT_EQ(status.type(), fs::file_type::fifo); break;
      case Thing::DanglingLink:
        EXPECT_EQ(status.type(), fs::file_type::symlink);
        EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
        break;
      case Thing::Leftover: EXPECT_FALSE(fs::exists(status)); break;
    }
    if (c.saved) {
      const std::string image = dir_.Read("rom.bin");
      ASSERT_EQ(image.size(), 0x8000u);
      EXPECT_EQ(static_cast<std::uint8_t>(image[0x10]), 0x42);
    }
  }
}

// The contents file replaced during programming keeps its permission bits.
TEST_F(OpenedCardTest, TheReplacedContentsFileKeepsItsPermissionBits) {
  const std::string rom = dir_.Write("rom.bin", std::string(0x8000, '\xFF'));
  ASSERT_EQ(::chmod(rom.c_str(), 0600), 0);
  Open(dir_.Write("lab.conf", "socket1 = 27C256 rom.bin\nstate = .\n"));
  ProgramByte(0x10, 0x42);
  Close();
  EXPECT_EQ(static_cast<std::uint8_t>(dir_.Read("rom.bin")[0x10]), 0x42);
  struct stat st {};
  ASSERT_EQ(::stat(rom.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

}  // namespace
}  // namespace vk::sim::test
