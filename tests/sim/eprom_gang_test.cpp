// The gang adapter: eight sockets on shared lines, each with its own enable.
#include <gtest/gtest.h>

#include "card_fixture.h"

namespace vk::sim::test {
namespace {

std::uint8_t Alone(int socket) { return static_cast<std::uint8_t>(0xFF - (1 << (socket - 1))); }

// Each socket read alone shows its own chip; several enabled at once drive
// the lines together (wired AND); an empty socket adds nothing.
TEST_F(CardTest, GangSocketSelectionAndWiredAnd) {
  CardConfig config = CardConfig::For(AdapterKind::Gang, FindChipKind("27C256"));
  config.sockets[3].kind = nullptr;
  Build(config);
  for (int n = 1; n <= 8; ++n)
    if (EpromChip* chip = card().Eprom(n)) chip->SetCell(0x1234, static_cast<std::uint8_t>(0xFF - (1 << (n - 1))));

  ports().StartRead(k27256, 0x1234, 1);
  for (int n = 1; n <= 8; ++n) {
    ports().Out(6, Alone(n));
    EXPECT_EQ(ports().ReadByte(k27256, 0x1234, true), n == 4 ? 0xFF : Alone(n)) << "socket " << n;
  }
  ports().Out(6, static_cast<std::uint8_t>(0xFF - 0x12));  // sockets 2 and 5
  EXPECT_EQ(ports().ReadByte(k27256, 0x1234, true), 0xFF - 0x12);
  ports().Out(6, 0xF0);  // sockets 1 to 4, the 4th empty
  EXPECT_EQ(ports().ReadByte(k27256, 0x1234, true), 0xF8);
  ports().Out(6, 0xFF);
  EXPECT_EQ(ports().ReadByte(k27256, 0x1234, true), 0xFF) << "no socket enabled";
  ports().Out(6, 0x00);
  ports().Out(4, 0x00);  // the enables are off without bit 5
  EXPECT_EQ(ports().In(1), 0xFF);
}

class GangPulseTest : public CardTest, public ::testing::WithParamInterface<const Protocol*> {
 protected:
  // The selected sockets: 1, 2, 3, 6 and 7; socket 7 fails, socket 8 is empty.
  static constexpr std::uint8_t kMask = 0x67;

  void BuildGang() {
    CardConfig config = CardConfig::For(AdapterKind::Gang, FindChipKind(GetParam()->chip));
    config.sockets[6].fails = true;
    config.sockets[7].kind = nullptr;
    Build(config);
  }

  // One gang pulse of units (optionally without the programming voltage),
  // then the sockets checked one by one as between pulses.
  std::array<int, 8> PulseAndCheck(std::uint32_t a, std::uint8_t value, unsigned units, bool vpp = true) {
    const Protocol& p = *GetParam();
    ports().PowerUpProgram(p, a, true);
    ports().Run(PortDriver::GangBefore(p));
    ports().PutAddress(p, a);
    ports().Out(0, value);
    Steps on = PortDriver::GangPulseOn(p, a, 0xFF - kMask), off = PortDriver::GangPulseOff(p, a);
    if (!vpp)
      for (Steps* steps : {&on, &off})
        for (auto& [k, v] : *steps)
          if (k == 4) v &= 0xF7;
    ports().Run(on);
    ports().Wait(units);
    ports().Run(off);
    std::array<int, 8> seen{};
    for (int n = 1; n <= 8; ++n) {
      ports().Out(6, Alone(n));
      ports().Wait(1);
      seen[static_cast<std::size_t>(n - 1)] = ports().In(1);
    }
    ports().Out(6, 0xFF);
    ports().Run(PortDriver::GangAfter(p));
    ports().PowerDownProgram(p, a, true);
    ports().ResetCard();
    return seen;
  }
};

TEST_P(GangPulseTest, OnePulseProgramsTheEnabledSocketsOnly) {
  const Protocol& p = *GetParam();
  const std::uint32_t a = p.algorithm == 5 ? 0x1A0A5 : 0x0A5;
  const unsigned units = (p.algorithm == 1 || p.powerProgram == 0x14) ? 500 : 20;

  BuildGang();
  const std::array<int, 8> seen = PulseAndCheck(a, 0x5A, units);
  for (int n = 1; n <= 8; ++n) {
    const bool takes = ((kMask >> (n - 1)) & 1) && n != 7;
    EXPECT_EQ(seen[static_cast<std::size_t>(n - 1)], takes ? 0x5A : 0xFF) << p.chip << " socket " << n;
    if (EpromChip* chip = card().Eprom(n)) {
      EXPECT_EQ(chip->Cell(a), takes ? 0x5A : 0xFF) << p.chip << " socket " << n;
    }
  }

  for (bool vpp : {false, true}) {
    BuildGang();
    PulseAndCheck(a, 0x5A, vpp ? 0 : units, vpp);
    for (int n = 1; n <= 7; ++n)
      EXPECT_EQ(card().Eprom(n)->Cell(a), 0xFF) << p.chip << (vpp ? " too short" : " without VPP") << ", socket " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Algorithms1To5, GangPulseTest,
                         ::testing::Values(&k2716, &k2732, &k2764, &k27128, &k27256, &k27512, &k27010, &k27020),
                         [](const auto& info) { return std::string("chip_") + info.param->chip; });

// Between pulses only the sockets still selected get the next pulse: a socket
// left out keeps the charge it had.
TEST_F(CardTest, GangSocketLeftOutGetsNoMorePulses) {
  Build(CardConfig::For(AdapterKind::Gang, FindChipKind("27C256")));
  ports().PowerUpProgram(k27256, 0x40, true);
  ports().Run(PortDriver::GangBefore(k27256));
  ports().PutAddress(k27256, 0x40);
  ports().Out(0, 0x00);
  for (std::uint8_t s : {std::uint8_t{0xFC}, std::uint8_t{0xFE}, std::uint8_t{0xFE}}) {
    ports().Run(PortDriver::GangPulseOn(k27256, 0x40, s));
    ports().Wait(1);
    ports().Run(PortDriver::GangPulseOff(k27256, 0x40));
  }
  ports().ResetCard();
  EXPECT_EQ(card().Eprom(1)->CellPulseNs(0x40), 300'000u);
  EXPECT_EQ(card().Eprom(2)->CellPulseNs(0x40), 100'000u);
  EXPECT_EQ(card().Eprom(3)->pulseCount(), 0u);
}

}  // namespace
}  // namespace vk::sim::test
