// Read, verify and program through the operation dialog against the GAL
// adapter of the virtual card, opened from its configuration file as the
// console opens it, with the card's own virtual clock. What the chip holds is
// checked in the contents file the card keeps between runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "buffer/fuse_map.h"
#include "card/card_diagnostics.h"
#include "card/card_ports.h"
#include "eprom/console/start_commands.h"
#include "eprom/console/virtual_card_notices.h"
#include "gal/console/gal_operation_dialog.h"
#include "platform/cp437.h"
#include "settings/console/programmer_settings.h"
#include "sim/chip_kind.h"
#include "sim/contents_file.h"
#include "sim/gal_chip.h"
#include "sim/virtual_card.h"
#include "support/temp_dir.h"
#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace vk {
namespace {

// The status view of the dialog at (20, 8) of the desktop (screen row 1).
constexpr int kStatusX = 25, kStatusY = 11;

struct Kind {
  int galKind;
  const char* chip;
  std::vector<int> configBits;  // architecture row bits of XOR 0, AC0, SYN, TDIS 63
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds{
      {0, "GAL16V8", {32, 36, 45, 81}},
      {1, "GAL16V8A", {0, 4, 77, 72}},
      {2, "GAL20V8", {32, 36, 45, 81}},
      {3, "GAL20V8A", {0, 4, 77, 72}},
  };
  return kinds;
}

// An array fuse of the pattern; differs between neighbouring terms and columns.
std::uint8_t ArrayFuse(int fuse) { return static_cast<std::uint8_t>((fuse % 3 == 0) != (fuse % 7 == 1)); }

// The array by ArrayFuse, the UES bytes of `ues`, and of the architecture
// fuses only XOR 0, AC0, SYN and TDIS 63.
void FillPattern(int galKind, const std::string& ues) {
  ClearFuseMap();
  const int base = GalConfigBase(galKind);
  for (int fuse = 0; fuse < base; ++fuse) fuseMap[static_cast<std::size_t>(fuse)] = ArrayFuse(fuse);
  for (int k = 0; k < 8; ++k)
    for (int bit = 0; bit < 8; ++bit)
      fuseMap[static_cast<std::size_t>(base + 8 + 8 * k + bit)] = (static_cast<unsigned char>(ues[k]) >> (7 - bit)) & 1;
  for (int offset : {0, 145, 144, 143}) fuseMap[static_cast<std::size_t>(base + offset)] = 1;
}

// Notes the status line each time the screen is put out, so that the texts an
// operator sees while an operation runs can be checked afterwards. "$" marks
// a blinking text, as in the operations' own convention.
class StatusWatchingDriver final : public tv::HeadlessDriver {
 public:
  void Flush() override {
    HeadlessDriver::Flush();
    std::string text = Screen().Text(kStatusY, kStatusX, kStatusX + 33);
    text.erase(text.find_last_not_of(' ') + 1);
    if ((Screen().Attribute(kStatusX, kStatusY) & tv::kBlinkBit) != 0) text = "$" + text;
    if (shown.empty() || shown.back() != text) shown.push_back(text);
  }
  std::vector<std::string> shown;
};

class GalVirtualCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitProgrammerSettings(0xFFFF);
    settings.galMode = true;
    ClearFuseMap();
    SetPortAddresses(0x280);
    app.Init();
  }
  void TearDown() override {
    EXPECT_FALSE(driver.ChecksLeft()) << "a scripted check was never reached";
    CloseCard();
  }

  // One run of the console with this chip in the socket ("empty" for none).
  void OpenCard(const std::string& chip) {
    CloseCard();
    chip_ = chip;
    const std::string config =
        dir.Write("card.sim", "adapter = gal\nsocket1 = " + chip + "\nspeed = instant\nstate = .\n");
    std::string error;
    card_ = sim::OpenVirtualCard(config, error);
    ASSERT_NE(card_, nullptr) << error;
    AttachCardBus(card_.get());
  }
  // The end of the run: the card keeps what the chip holds in its file.
  void CloseCard() {
    AttachCardBus(nullptr);
    card_.reset();
  }

  std::string ContentsPath() const { return dir / ("card-socket1-" + chip_ + ".gal"); }

  // A chip whose every cell is programmed (0), as left by an earlier job.
  void PreloadProgrammedChip(const std::string& chip, int columns) {
    std::string text;
    for (int row = 0; row <= columns; ++row) text += std::to_string(row) + " " + std::string(64, '0') + "\n";
    text += "60 " + std::string(82, '0') + "\n";
    dir.Write("card-socket1-" + chip + ".gal", text);
  }

  std::unique_ptr<sim::GalChip> SavedChip() const {
    auto chip = std::make_unique<sim::GalChip>(*sim::FindChipKind(chip_));
    std::string problem;
    EXPECT_TRUE(sim::ReadGalImage(ContentsPath(), *chip, problem)) << problem;
    return chip;
  }

  // Runs the dialog of startCommand: "~S~tart" once per entry of checks,
  // each check seeing the screen after its operation, then Esc.
  void RunDialog(std::uint16_t startCommand, const std::vector<std::function<void()>>& checks) {
    for (const auto& check : checks) {
      // The operator sees the dialog before pressing Start: the console goes
      // idle and shows its screen, as it does while it waits for a key.
      driver.Then([] {});
      driver.Key(tv::kbEnter);
      driver.Then(check);
    }
    driver.Key(tv::kbEsc);
    RunGalOperationDialog(startCommand);
    EXPECT_TRUE(driver.Empty());
  }

  // Starts the operation once and gives the whole screen as the box that
  // follows it shows, then closes the box and the dialog.
  std::string ScreenWithBoxAfterStart(std::uint16_t startCommand) {
    std::string shown;
    driver.Key(tv::kbEnter);
    driver.Then([&] {
      for (int row = 0; row < 25; ++row) shown += driver.Screen().Text(row, 0, 80) + "\n";
    });
    driver.Key(tv::kbEnter);  // closes the box
    driver.Key(tv::kbEsc);
    RunGalOperationDialog(startCommand);
    return shown;
  }

  std::string StatusText() const { return driver.Screen().Text(kStatusY, kStatusX, kStatusX + 33); }
  bool StatusBlinks() const { return (driver.Screen().Attribute(kStatusX, kStatusY) & tv::kBlinkBit) != 0; }
  void ExpectStatus(const std::string& text, bool blinking) const {
    EXPECT_EQ(StatusText(), text + std::string(33 - text.size(), ' '));
    EXPECT_EQ(StatusBlinks(), blinking);
  }

  test::TempDir dir;
  mutable StatusWatchingDriver driver;
  tv::Program app{driver};

 private:
  std::string chip_;
  std::unique_ptr<sim::VirtualCard> card_;

 protected:
  const sim::VirtualCard& Card() const { return *card_; }
  sim::VirtualCard& Card() { return *card_; }
};

TEST_F(GalVirtualCardTest, ProgramErasesAndWritesTheChipWhichTheNextRunReadsBack) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.chip);
    const int columns = GalColumns(kind.galKind);
    const int base = GalConfigBase(kind.galKind);
    const std::string ues = std::string("VK-") + std::to_string(kind.galKind) + "\x01\xFE" + "z ";
    settings.galKind = static_cast<std::uint16_t>(kind.galKind);
    PreloadProgrammedChip(kind.chip, columns);
    OpenCard(kind.chip);
    FillPattern(kind.galKind, ues);
    fuseMap[2999] = 1;  // beyond the device: goes nowhere
    const auto programmed = fuseMap;
    driver.shown.clear();
    RunDialog(cmStartProgram, {[&] { ExpectStatus("Vergleich OK", false); }});
    EXPECT_EQ(driver.shown, (std::vector<std::string>{"", "$Programmieren", "", "$Vergleichen", "Vergleich OK"}));
    EXPECT_EQ(fuseMap, programmed);
    CloseCard();

    const auto chip = SavedChip();
    int arrayMismatches = 0;
    for (int column = 0; column < columns; ++column)
      for (int term = 0; term < 64; ++term)
        arrayMismatches += chip->Bit(column, term) != ArrayFuse(term * columns + column);
    EXPECT_EQ(arrayMismatches, 0);
    std::string chipUes;
    for (int k = 0; k < 8; ++k) {
      unsigned value = 0;
      for (int bit = 0; bit < 8; ++bit) value = value << 1 | chip->Bit(columns, 8 * k + bit);
      chipUes += static_cast<char>(value);
    }
    EXPECT_EQ(chipUes, ues);
    std::vector<int> setBits;
    for (int bit = 0; bit < 82; ++bit)
      if (chip->Bit(sim::GalChip::kArchitectureRow, bit)) setBits.push_back(bit);
    std::vector<int> expected = kind.configBits;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(setBits, expected);

    OpenCard(kind.chip);
    ClearFuseMap();
    driver.shown.clear();
    RunDialog(cmStartRead, {[&] { ExpectStatus("Vergleich OK", false); }});
    EXPECT_EQ(driver.shown, (std::vector<std::string>{"", "$Auslesen", "", "$Vergleichen", "Vergleich OK"}));
    EXPECT_TRUE(std::equal(fuseMap.begin(), fuseMap.begin() + base + 146, programmed.begin()));
    EXPECT_EQ(fuseMap[2999], 0);
    EXPECT_EQ(uesText, ues);
  }
}

TEST_F(GalVirtualCardTest, VerifyNamesTheFirstDifferenceAndLeavesTheChipAlone) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.chip);
    const int columns = GalColumns(kind.galKind);
    const int base = GalConfigBase(kind.galKind);
    settings.galKind = static_cast<std::uint16_t>(kind.galKind);
    OpenCard(kind.chip);
    FillPattern(kind.galKind, "SIGNATUR");
    RunDialog(cmStartProgram, {[&] { ExpectStatus("Vergleich OK", false); }});
    CloseCard();
    const std::string chipBefore = dir.Read("card-socket1-" + std::string(kind.chip) + ".gal");

    // Each Start of one dialog, with one fuse of the map changed before it.
    auto flip = [](int fuse) { fuseMap[static_cast<std::size_t>(fuse)] ^= 1; };
    OpenCard(kind.chip);
    flip(5 * columns + 3);
    RunDialog(cmStartVerify, {[&] {
                                ExpectStatus("Vergleich fehlerhaft bei Adr: 5", true);
                                flip(5 * columns + 3);
                                flip(base + 8 + 63);  // the UES's last fuse
                                flip(base + 145);     // AC0: the architecture row comes after the UES
                              },
                              [&] {
                                ExpectStatus("Vergleich fehlerhaft bei Adr: " + std::to_string(columns), true);
                                flip(base + 8 + 63);
                              },
                              [&] {
                                ExpectStatus("Vergleich fehlerhaft bei Adr: 60", true);
                                flip(base + 145);
                              },
                              [&] { ExpectStatus("Vergleich OK", false); }});
    CloseCard();
    EXPECT_EQ(dir.Read("card-socket1-" + std::string(kind.chip) + ".gal"), chipBefore);
  }
}

// Nothing tells an empty socket from a chip whose every cell is 0.
TEST_F(GalVirtualCardTest, ReadOfAnEmptySocketGivesZerosAndMatches) {
  settings.galKind = 2;
  OpenCard("empty");
  FillPattern(2, "UNKNOWN!");
  RunDialog(cmStartRead, {[&] { ExpectStatus("Vergleich OK", false); }});
  EXPECT_TRUE(std::all_of(fuseMap.begin(), fuseMap.end(), [](std::uint8_t fuse) { return fuse == 0; }));
  EXPECT_EQ(uesText, std::string(8, '\0'));
}

// The 16V8 supply value never brings a 24-pin chip into edit mode: nothing
// reaches it, and only the verify shows that the chip is not the map.
TEST_F(GalVirtualCardTest, ProgramOfTheWrongKindInTheSocketLeavesItAsItWas) {
  settings.galKind = 0;
  PreloadProgrammedChip("GAL20V8", 40);
  const std::string before = dir.Read("card-socket1-GAL20V8.gal");
  OpenCard("GAL20V8");
  FillPattern(0, "FALSCH  ");  // term 0 of column 0 is 1, the chip reads 0
  RunDialog(cmStartProgram, {[&] { ExpectStatus("Vergleich fehlerhaft bei Adr: 0", true); }});
  CloseCard();
  EXPECT_EQ(dir.Read("card-socket1-GAL20V8.gal"), before);
}

// A GAL20V8 in the socket while a GAL16V8 is chosen: the card powers the
// 20-pin package and puts the edit voltage on; the console warns at the end
// of the read, saying in words what broke and that the read map cannot be
// trusted.
TEST_F(GalVirtualCardTest, AnOperationThatBreaksAnElectricalRuleEndsWithAWarningBox) {
  settings.galKind = 0;
  OpenCard("GAL20V8");
  const auto diagnostics = DiagnosticsOf(Card());
  WatchCardDiagnostics(diagnostics.get());
  const std::string shown = ScreenWithBoxAfterStart(cmStartRead);
  WatchCardDiagnostics(nullptr);
  EXPECT_NE(shown.find("Warnung"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Programmierspannung am nicht versorgten Chip im"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Sockel 1, Zeile 0"), std::string::npos) << shown;
  EXPECT_NE(shown.find(platform::Cp437("Das Ergebnis ist nicht verlässlich.")), std::string::npos) << shown;
  EXPECT_TRUE(driver.Empty());
}

// Without a break there is no box: the read's start is followed by the
// dialog itself.
TEST_F(GalVirtualCardTest, AnOperationThatKeepsTheRulesShowsNoBox) {
  settings.galKind = 0;
  OpenCard("GAL16V8");
  const auto diagnostics = DiagnosticsOf(Card());
  WatchCardDiagnostics(diagnostics.get());
  RunDialog(cmStartRead, {[&] { ExpectStatus("Vergleich OK", false); }});
  WatchCardDiagnostics(nullptr);
  EXPECT_TRUE(Card().electrical().kept().empty());
}

// The chip's contents file cannot be written (a directory took its name):
// after the program run the console says so in an error box.
TEST_F(GalVirtualCardTest, AContentsFileThatCannotBeWrittenEndsWithAnErrorBox) {
  settings.galKind = 0;
  OpenCard("GAL16V8");
  dir.MakeDir("card-socket1-GAL16V8.gal");
  const auto diagnostics = DiagnosticsOf(Card());
  WatchCardDiagnostics(diagnostics.get());
  FillPattern(0, "VK");
  const std::string shown = ScreenWithBoxAfterStart(cmStartProgram);
  WatchCardDiagnostics(nullptr);
  EXPECT_NE(shown.find("Fehler"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Der Inhalt des virtuellen"), std::string::npos) << shown;
  EXPECT_TRUE(driver.Empty());
}

}  // namespace
}  // namespace vk
