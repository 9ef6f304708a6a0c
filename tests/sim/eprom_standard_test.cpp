// The standard and 16-bit adapters driven with the console's sequences.
#include <gtest/gtest.h>

#include <vector>

#include "card_fixture.h"

namespace vk::sim::test {
namespace {

const Protocol* const kEightBit[] = {&k2716, &k2732, &k2764, &k27128, &k27256, &k27512, &k27010, &k27020};

// Long enough for every cell of the quick parts, and the 50 ms of the NMOS parts.
unsigned OnePulse(const Protocol& p) { return (p.algorithm == 1 || p.powerProgram == 0x14) ? 500 : 20; }

TEST_F(CardTest, IdentificationByteOfEachAdapter) {
  const std::pair<AdapterKind, int> cases[] = {
      {AdapterKind::Gang, 0x00}, {AdapterKind::Wide16, 0xFD}, {AdapterKind::Gal, 0xF7}, {AdapterKind::None, 0xFF}};
  for (const auto& [adapter, id] : cases) {
    Build(CardConfig::For(adapter));
    ports().ResetCard();
    EXPECT_EQ(ports().In(7), id) << static_cast<int>(adapter);
  }
  Build(CardConfig::For(AdapterKind::Standard));
  ports().ResetCard();
  const int standard = ports().In(7);
  EXPECT_NE(standard, 0x00);
  EXPECT_NE(standard, 0xFD);
  EXPECT_NE(standard, 0xF7);
}

TEST_F(CardTest, DecodesOnlyItsOwnBase) {
  CardConfig config = CardConfig::For(AdapterKind::Gang);
  config.base = 0x2A0;
  Build(config);
  EXPECT_EQ(card().In(0x2A7), 0x00);
  EXPECT_EQ(card().In(0x287), 0xFF);
  EXPECT_EQ(card().In(0x2A8), 0xFF);
  EXPECT_EQ(card().In(0x29F), 0xFF);
}

TEST_F(CardTest, ReadsEveryKindIncludingTheHighAddressBits) {
  for (const Protocol* p : kEightBit) {
    Build(AdapterKind::Standard, p->chip);
    EpromChip& chip = *card().Eprom(1);
    const std::uint32_t last = chip.cells() - 1;
    const std::uint32_t probes[] = {0, 1, 0x7FF, last / 2 + 3, last};
    for (std::uint32_t a : probes) chip.SetCell(a, static_cast<std::uint8_t>(a * 7 + 0x11));
    ports().StartRead(*p, 0);
    for (std::uint32_t a : probes)
      EXPECT_EQ(ports().ReadByte(*p, a), static_cast<std::uint8_t>(a * 7 + 0x11)) << p->chip << " at " << a;
    ports().ResetCard();
    EXPECT_EQ(ports().In(1), 0xFF) << "unpowered " << p->chip;
  }
}

TEST_F(CardTest, SixteenBitAdapterShowsIdentificationUntilTheChipDrives) {
  Build(AdapterKind::Wide16, "27C1024");
  card().Eprom(1)->SetCell(0x1234, 0xABCD);
  card().Eprom(1)->SetCell(0xFFFF, 0xFD12);
  ports().ResetCard();
  EXPECT_EQ(ports().In(7), 0xFD);
  ports().StartRead(k271024, 0);
  EXPECT_EQ(ports().ReadWord(k271024, 0x1234), 0xABCD);
  EXPECT_EQ(ports().ReadWord(k271024, 0xFFFF), 0xFD12);
  EXPECT_EQ(ports().ReadWord(k271024, 0x0000), 0xFFFF);
  ports().Out(4, 0xC2);  // standby: outputs off
  EXPECT_EQ(ports().In(7), 0xFD);
}

struct PulseCase {
  const Protocol* p;
  AdapterKind adapter;
};

void PrintTo(const PulseCase& c, std::ostream* os) { *os << c.p->chip; }

class OnePulseTest : public CardTest, public ::testing::WithParamInterface<PulseCase> {};

// One pulse of the kind's routine programs the cell; without the programming
// voltage, at the wrong voltage, with the wrong shape or too short it does not.
TEST_P(OnePulseTest, ProgramsOnlyWithTheRightPulse) {
  const Protocol& p = *GetParam().p;
  const std::uint32_t a = p.algorithm == 5 ? 0x1A0A5 : 0x0A5;  // 27010/27020: above 64 K
  const std::uint16_t value = p.algorithm == 6 ? 0x12FF : 0x5A;
  const unsigned units = OnePulse(p);

  Build(GetParam().adapter, p.chip);
  ports().PowerUpProgram(p, a);
  ports().Run(PortDriver::Before(p, a));
  EXPECT_EQ(ports().Pulse(p, a, value, units), value);
  ports().Run(PortDriver::After(p, a));
  EXPECT_EQ(card().Eprom(1)->Cell(a), value);

  enum Variant { NoVpp, WrongVoltage, WrongShape, TooShort };
  for (Variant v : {NoVpp, WrongVoltage, WrongShape, TooShort}) {
    Build(GetParam().adapter, p.chip);
    ports().PowerUpProgram(p, a, false, v == WrongVoltage ? (p.vppCode == 0 ? 3 : 0) : -1);
    ports().PutAddress(p, a);
    ports().Out(0, static_cast<std::uint8_t>(value));
    ports().Out(6, static_cast<std::uint8_t>(value >> 8));
    Steps on = PortDriver::PulseOn(p, a), off = PortDriver::PulseOff(p, a);
    if (v == NoVpp)
      for (Steps* steps : {&on, &off})
        for (auto& [k, val] : *steps)
          if (k == 4) val &= 0xF7;
    if (v == WrongShape) {
      // The pulse put on the wrong line: CE pulsed for the PGM kinds and the
      // 27256, CE pulsed high for the kinds that want it low, and the other
      // way round for the 2716.
      const std::uint8_t cb = p.controlBase;
      switch (p.algorithm) {
        case 1: on = {{4, 0xC8}, {4, 0xD8}, {4, 0x58}}; break;
        case 3:
        case 4: on = {{4, 0xC8}, {4, 0xD8}, {4, 0xD8}}; break;
        default:
          on = {{4, static_cast<std::uint8_t>(cb + 0xC8)},
                {4, static_cast<std::uint8_t>(cb + (p.algorithm == 6 ? 0xF8 : 0xD8))},
                {4, static_cast<std::uint8_t>(cb + (p.algorithm == 6 ? 0x78 : 0x58))}};
      }
      if (p.algorithm == 2) on.push_back({3, static_cast<std::uint8_t>(0xC0)});
    }
    ports().Run(on);
    ports().Wait(v == TooShort ? 0 : units);
    ports().Run(off);
    EXPECT_EQ(card().Eprom(1)->Cell(a), card().Eprom(1)->erasedValue()) << p.chip << " variant " << v;
  }
}

INSTANTIATE_TEST_SUITE_P(
    StandardAndWide, OnePulseTest,
    ::testing::Values(PulseCase{&k2716, AdapterKind::Standard}, PulseCase{&k2732, AdapterKind::Standard},
                      PulseCase{&k2764, AdapterKind::Standard}, PulseCase{&k27128, AdapterKind::Standard},
                      PulseCase{&k27256, AdapterKind::Standard}, PulseCase{&k27512, AdapterKind::Standard},
                      PulseCase{&k27010, AdapterKind::Standard}, PulseCase{&k27020, AdapterKind::Standard},
                      PulseCase{&k271024, AdapterKind::Wide16}),
    [](const auto& info) { return std::string("chip_") + info.param.p->chip; });

// Failing addresses of a quick-pulse pass over the first 1 K with at most
// limit pulses of 0.1 ms and no over-programming.
std::vector<std::uint32_t> QuickPass(PortDriver& ports, unsigned limit) {
  std::vector<std::uint32_t> failed;
  ports.PowerUpProgram(k27256, 0);
  ports.Run(PortDriver::Before(k27256, 0));
  for (std::uint32_t a = 0; a < 1024; ++a)
    if (!ports.ProgramLocation(k27256, a, 0x00, 1, limit, 0)) failed.push_back(a);
  ports.PowerDownProgram(k27256, 0);
  ports.ResetCard();
  return failed;
}

// Cells differ in the pulse time they need: one short pulse leaves some
// unprogrammed, the pulse train gets them all; the times are repeatable for a
// seed and differ with it.
TEST_F(CardTest, CellsNeedDifferentPulseTimes) {
  CardConfig config = CardConfig::For(AdapterKind::Standard);
  Build(config);
  const auto single = QuickPass(ports(), 1);
  EXPECT_GT(single.size(), 20u);
  EXPECT_LT(single.size(), 400u);
  Build(config);
  EXPECT_EQ(QuickPass(ports(), 1), single);
  Build(config);
  EXPECT_TRUE(QuickPass(ports(), 25).empty());
  EXPECT_GT(card().Eprom(1)->pulseCount(), 1024u + single.size());
  config.seed = 2;
  Build(config);
  EXPECT_NE(QuickPass(ports(), 1), single);
}

// The NMOS parts take their data in one 50 ms pulse, not in a few 1 ms ones.
TEST_F(CardTest, SlowPartsNeedTheLongPulse) {
  for (unsigned units : {10u, 500u}) {
    Build(AdapterKind::Standard, "2716");
    ports().PowerUpProgram(k2716, 0);
    ports().Run(PortDriver::Before(k2716, 0));
    unsigned good = 0;
    for (std::uint32_t a = 0; a < 256; ++a) good += ports().ProgramLocation(k2716, a, 0x00, units, 1, 0);
    EXPECT_EQ(good, units == 500 ? 256u : 0u) << units;
  }
}

TEST_F(CardTest, ProgrammingOnlyClearsBits) {
  Build(AdapterKind::Standard, "27C256");
  card().Eprom(1)->SetCell(0x10, 0xF0);
  ports().PowerUpProgram(k27256, 0x10);
  ports().Run(PortDriver::Before(k27256, 0x10));
  EXPECT_EQ(ports().Pulse(k27256, 0x10, 0x0F, 20), 0x00);
  EXPECT_EQ(ports().Pulse(k27256, 0x10, 0xFF, 20), 0x00);
  EXPECT_EQ(card().Eprom(1)->Cell(0x10), 0x00);
}

}  // namespace
}  // namespace vk::sim::test
