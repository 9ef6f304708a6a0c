// The GAL adapter driven with the console's row protocol.
#include <gtest/gtest.h>

#include "card_fixture.h"

namespace vk::sim::test {
namespace {

// The same seed gives the same bits, so a test can rebuild an expected row instead of keeping it.
// Bit 16 of the state is taken because the lowest bits of such a generator repeat after a few
// steps.
std::string Pattern(int length, unsigned seed) {
  std::string bits;
  for (int i = 0; i < length; ++i) {
    seed = seed * 1103515245u + 12345u;
    bits += ((seed >> 16) & 1) ? '1' : '0';
  }
  return bits;
}

// Reads the cells straight from the chip model, so the result needs neither power nor edit mode
// and can check what ReadRow reports.
std::string ChipRow(GalChip& chip, int row) {
  std::string bits;
  for (int i = 0; i < GalChip::RowLength(row); ++i) bits += chip.Bit(row, i) ? '1' : '0';
  return bits;
}

// bits must hold at least RowLength(row) characters, since the index is not checked. No strobe is
// involved; WeakStrobesChangeNothing relies on this when it expects zero row writes after a
// preload.
void Preload(GalChip& chip, int row, const std::string& bits) {
  for (int i = 0; i < GalChip::RowLength(row); ++i) chip.SetBit(row, i, bits[static_cast<std::size_t>(i)] == '1');
}

// The row addresses the protocol table gives as examples.
TEST(GalWiringTest, RowAddressesOfTheTable) {
  using P = std::pair<std::uint8_t, std::uint8_t>;
  EXPECT_EQ(GalDriver::RowAddress(kGal16V8, 0), (P{0x01, 0x00}));
  EXPECT_EQ(GalDriver::RowAddress(kGal16V8, 32), (P{0x21, 0x00}));
  EXPECT_EQ(GalDriver::RowAddress(kGal16V8, 60), (P{0xF1, 0x00}));
  EXPECT_EQ(GalDriver::RowAddress(kGal16V8, 63), (P{0xF9, 0x10}));
  EXPECT_EQ(GalDriver::RowAddress(kGal20V8, 0), (P{0x04, 0x00}));
  EXPECT_EQ(GalDriver::RowAddress(kGal20V8, 1), (P{0x04, 0x40}));
  EXPECT_EQ(GalDriver::RowAddress(kGal20V8, 40), (P{0x2C, 0x00}));
  EXPECT_EQ(GalDriver::RowAddress(kGal20V8, 60), (P{0x3C, 0x08}));
  EXPECT_EQ(GalDriver::RowAddress(kGal20V8, 63), (P{0x3E, 0x48}));
}

struct GalCase {
  const char* chip;
  const GalWiring* wiring;
};

void PrintTo(const GalCase& c, std::ostream* os) { *os << c.chip; }

class GalRowTest : public CardTest, public ::testing::WithParamInterface<GalCase> {
 protected:
  GalChip& Chip() { return *card().Gal(); }
  // The driver follows the wiring of the test parameter, which must match the chip that was built.
  GalDriver Gal() { return GalDriver(ports(), *GetParam().wiring); }
};

// Every row of the chip, and every bit of it, goes out in order.
TEST_P(GalRowTest, ShiftsEveryRowOut) {
  Build(AdapterKind::Gal, GetParam().chip);
  const int w = Chip().columns();
  const int rows[] = {0, 1, 2, 5, 13, w - 1, w, 60};
  // The seed changes with the row, so a wrong row address shows up as a wrong pattern.
  for (int row : rows) Preload(Chip(), row, Pattern(GalChip::RowLength(row), static_cast<unsigned>(row) + 7));
  GalDriver gal = Gal();
  gal.PowerUp();
  for (int row : rows)
    EXPECT_EQ(gal.ReadRow(row), Pattern(GalChip::RowLength(row), static_cast<unsigned>(row) + 7)) << row;
  gal.PowerDown();
  // Only the supply returns here. PowerUp's write of 0x08 to port 4 is left out, so the chip must
  // stay silent.
  ports().Out(5, GetParam().wiring->power);
  EXPECT_EQ(ports().In(1) & 0x03, 0) << "no data out of edit mode";
}

TEST_P(GalRowTest, StrobeWritesShiftedRowsAndRow63Erases) {
  Build(AdapterKind::Gal, GetParam().chip);
  const int w = Chip().columns();
  GalDriver gal = Gal();
  gal.PowerUp();
  // Row 60 is 82 bits long, the other rows used here 64; WriteRow needs a string that covers its
  // row.
  const std::string first = Pattern(64, 3), second = Pattern(64, 4), arch = Pattern(82, 5);
  gal.WriteRow(7, first);
  gal.WriteRow(w, second);
  gal.WriteRow(60, arch);
  EXPECT_EQ(ChipRow(Chip(), 7), first);
  EXPECT_EQ(ChipRow(Chip(), w), second);
  EXPECT_EQ(ChipRow(Chip(), 60), arch);
  EXPECT_EQ(ChipRow(Chip(), 8), std::string(64, '1')) << "neighbour untouched";
  EXPECT_EQ(gal.ReadRow(7), first);

  // A write clears cells only: ones leave a programmed cell as it is.
  std::string both = first;
  // Without an erase in between, the second write can only add zeros, so the result is the AND of
  // both: 1 over 0 stays 0.
  for (std::size_t i = 0; i < both.size(); ++i) both[i] = (first[i] == '1' && second[i] == '1') ? '1' : '0';
  gal.WriteRow(7, second);
  EXPECT_EQ(gal.ReadRow(7), both);

  gal.Erase();
  for (int row : {7, w, 60})
    EXPECT_EQ(gal.ReadRow(row), std::string(static_cast<std::size_t>(GalChip::RowLength(row)), '1')) << row;
  gal.PowerDown();
}

// A strobe too short for the cells, one without the write enable, or an erase
// strobe too short change nothing.
TEST_P(GalRowTest, WeakStrobesChangeNothing) {
  Build(AdapterKind::Gal, GetParam().chip);
  // The pattern mixes ones and zeros, so an unwanted write and an unwanted erase would both be
  // visible.
  const std::string programmed = Pattern(64, 9);
  Preload(Chip(), 4, programmed);
  GalDriver gal = Gal();
  gal.PowerUp();
  gal.WriteRow(4, std::string(64, '0'), 10);
  EXPECT_EQ(ChipRow(Chip(), 4), programmed) << "1 ms strobe";
  // This strobe is ten times as long as the one before, but withT is false and the write enable
  // bit stays off.
  gal.WriteRow(4, std::string(64, '0'), 100, false);
  EXPECT_EQ(ChipRow(Chip(), 4), programmed) << "no write enable";
  gal.Erase(10);
  EXPECT_EQ(ChipRow(Chip(), 4), programmed) << "1 ms erase";
  gal.PowerDown();
  // Strobes that had no effect must not be counted either.
  EXPECT_EQ(Chip().rowWrites(), 0u);
  EXPECT_EQ(Chip().erases(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GalRowTest,
                         ::testing::Values(GalCase{"GAL16V8", &kGal16V8}, GalCase{"GAL16V8A", &kGal16V8},
                                           GalCase{"GAL20V8", &kGal20V8}, GalCase{"GAL20V8A", &kGal20V8}),
                         [](const auto& info) { return std::string(info.param.chip); });

// A GAL of the other package does not enter edit mode with the wrong supply:
// it shows nothing and takes nothing.
TEST_F(CardTest, GalOfTheOtherPackageIgnoresTheProtocol) {
  // Each chip is paired with the wiring of the other package.
  const std::pair<const char*, const GalWiring*> cases[] = {{"GAL20V8", &kGal16V8}, {"GAL16V8", &kGal20V8}};
  for (const auto& [chip, wiring] : cases) {
    Build(AdapterKind::Gal, chip);
    // Row 2 holds zeros that a working erase would turn to ones; row 3 stays erased so that a
    // working write would show there.
    Preload(*card().Gal(), 2, Pattern(64, 1));
    GalDriver gal(ports(), *wiring);
    gal.PowerUp();
    EXPECT_EQ(gal.ReadRow(2), std::string(64, '0')) << chip;
    gal.WriteRow(3, std::string(64, '0'));
    gal.Erase();
    gal.PowerDown();
    EXPECT_EQ(ChipRow(*card().Gal(), 3), std::string(64, '1')) << chip;
    EXPECT_EQ(ChipRow(*card().Gal(), 2), Pattern(64, 1)) << chip;
  }
}

// Rows the chip does not have read as zeros and cannot be written; an empty
// socket shows nothing.
TEST_F(CardTest, GalRowsOutsideTheChipAndEmptySocket) {
  Build(AdapterKind::Gal, "GAL16V8");
  GalDriver gal(ports(), kGal16V8);
  gal.PowerUp();
  // Zeros tell a missing row from an erased one, which reads as ones.
  EXPECT_EQ(gal.ReadRow(40), std::string(64, '0'));
  gal.WriteRow(40, std::string(64, '0'));
  EXPECT_EQ(card().Gal()->rowWrites(), 0u);
  gal.PowerDown();

  CardConfig config = CardConfig::For(AdapterKind::Gal);
  // A null kind leaves the socket empty, and Gal() then returns null.
  config.sockets[0].kind = nullptr;
  Build(config);
  EXPECT_EQ(card().Gal(), nullptr);
  GalDriver none(ports(), kGal16V8);
  none.PowerUp();
  EXPECT_EQ(none.ReadRow(0), std::string(64, '0'));
  // The identification comes from the adapter, so it stays readable with the supply on and no chip
  // fitted.
  EXPECT_EQ(ports().In(7), 0xF7);
  none.PowerDown();
}

}  // namespace
}  // namespace vk::sim::test
