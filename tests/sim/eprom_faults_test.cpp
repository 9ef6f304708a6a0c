// Faults set in the configuration, seen through the console's sequences.
#include <gtest/gtest.h>

#include "card_fixture.h"

namespace vk::sim::test {
namespace {

constexpr std::uint32_t kAt = 0x100;

struct ProgramCase {
  const char* fault;   // configuration line(s) after "socket1 = 27C256"
  std::uint8_t value;  // programmed at kAt
  bool takes;          // the routine's final check passes
  std::uint8_t reads;  // what a read pass shows there afterwards
  std::uint8_t next;   // and at the untouched address after it
};

// The intelligent routine (1 ms pulses, at most 25, over-programming factor 3)
// on one location of a faulty chip.
TEST_F(CardTest, ProgrammingFaults) {
  const ProgramCase cases[] = {
      {"", 0x3C, true, 0x3C, 0xFF},
      {"fault = socket1 notErased 0x100 0x0F", 0x3C, false, 0x0C, 0xFF},
      {"fault = socket1 notErased 0x100 0x7F", 0x3C, true, 0x3C, 0xFF},
      {"fault = socket1 neverPrograms 0x100", 0x3C, false, 0xFF, 0xFF},
      {"fault = socket1 needsPulses 0x100 30", 0x3C, false, 0xFF, 0xFF},
      {"fault = socket1 needsPulses 0x100 25", 0x3C, true, 0x3C, 0xFF},
      {"fault = socket1 stuckBit 2 1", 0x00, false, 0x04, 0xFF},
      {"fault = socket1 stuckBit 2 0", 0x3F, false, 0x3B, 0xFB},
      {"fault = socket1 emptySocket", 0x3C, false, 0xFF, 0xFF},
      {"fault = socket1 neverPrograms 0x101", 0x3C, true, 0x3C, 0xFF},
  };
  for (const ProgramCase& c : cases) {
    BuildFrom(std::string("adapter = standard\nsocket1 = 27C256\n") + c.fault + "\n");
    ports().PowerUpProgram(k27256, kAt);
    ports().Run(PortDriver::Before(k27256, kAt));
    EXPECT_EQ(ports().ProgramLocation(k27256, kAt, c.value, 10, 25, 3), c.takes) << c.fault;
    ports().PowerDownProgram(k27256, kAt);
    ports().ResetCard();
    ports().StartRead(k27256, kAt);
    EXPECT_EQ(ports().ReadByte(k27256, kAt), c.reads) << c.fault;
    EXPECT_EQ(ports().ReadByte(k27256, kAt + 1), c.next) << c.fault;
  }
}

// A cell that needs k pulses gets k of the routine's pulses and then the
// over-programming pulse of k x 3 ms.
TEST_F(CardTest, CellNeedingPulsesGetsTheOverProgrammingPulse) {
  BuildFrom("socket1 = 27C256\nfault = socket1 needsPulses 0x100 4\n");
  ports().PowerUpProgram(k27256, kAt);
  ports().Run(PortDriver::Before(k27256, kAt));
  EXPECT_TRUE(ports().ProgramLocation(k27256, kAt, 0x81, 10, 25, 3));
  EXPECT_EQ(card().Eprom(1)->pulseCount(), 5u);
  EXPECT_EQ(card().Eprom(1)->pulseTimeNs(), 4 * 1'000'000u + 120 * 100'000u);
}

// An unstable cell shows one bit flipped on every second read; its
// neighbours read steadily.
TEST_F(CardTest, UnstableCellReadsDifferently) {
  BuildFrom("socket1 = 27C256\nfault = socket1 unstable 0x100\n");
  card().Eprom(1)->SetCell(kAt, 0x5A);
  ports().StartRead(k27256, 0);
  const int first = ports().ReadByte(k27256, kAt);
  const int second = ports().ReadByte(k27256, kAt);
  const int third = ports().ReadByte(k27256, kAt);
  EXPECT_EQ(first, 0x5A);
  EXPECT_EQ(__builtin_popcount(static_cast<unsigned>(first ^ second)), 1);
  EXPECT_EQ(third, first);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ports().ReadByte(k27256, kAt + 1), 0xFF);
}

// On the 16-bit adapter a stuck bit of the high byte shows on base+7 while the
// chip drives it; unpowered, base+7 is the identification again.
TEST_F(CardTest, WideChipFaultsShowInTheHighByte) {
  BuildFrom(
      "adapter = 16bit\nsocket1 = 27C1024\nfault = socket1 stuckBit 12 0\nfault = socket1 notErased 0x20 0x12FF\n");
  ports().ResetCard();
  EXPECT_EQ(ports().In(7), 0xFD);
  ports().StartRead(k271024, 0);
  EXPECT_EQ(ports().ReadWord(k271024, 0x10), 0xEFFF);
  EXPECT_EQ(ports().ReadWord(k271024, 0x20), 0x02FF);
  ports().ResetCard();
  EXPECT_EQ(ports().In(7), 0xFD);
}

struct WrongKindCase {
  const char* inSocket;
  const Protocol* driven;
  std::uint32_t readAt;     // address the console reads
  std::uint32_t cellShown;  // the chip's cell that answers (or ~0u: none)
};

// A chip of another kind than the console drives: nothing programs, and reads
// show what its own pins make of the lines.
TEST_F(CardTest, WrongChipKindInTheSocket) {
  const WrongKindCase cases[] = {
      {"27C512", &k27256, 0x0010, 0x8010},  // the 27256's VPP line is the 27512's A15
      {"27C256", &k27512, 0x8010, 0x0010},  // the 27256 has no A15
      {"27C010", &k27256, 0x0010, ~0u},     // 32-pin chip, 28-pin supply: unpowered
      {"27C256", &k27010, 0x0010, ~0u},
  };
  for (const WrongKindCase& c : cases) {
    Build(AdapterKind::Standard, c.inSocket);
    EpromChip& chip = *card().Eprom(1);
    for (std::uint32_t a = 0; a < chip.cells(); a += 0x10)
      chip.SetCell(a, static_cast<std::uint8_t>((a >> 4) * 13 + 1));
    const Protocol& p = *c.driven;
    ports().StartRead(p, c.readAt);
    const int expected = c.cellShown == ~0u ? 0xFF : chip.Cell(c.cellShown);
    EXPECT_EQ(ports().ReadByte(p, c.readAt), expected) << c.inSocket << " as " << p.chip;
    ports().ResetCard();

    const std::uint32_t a = 0x23;
    ports().PowerUpProgram(p, a);
    ports().Run(PortDriver::Before(p, a));
    ports().ProgramLocation(p, a, 0x00, 10, 25, 3);
    ports().PowerDownProgram(p, a);
    ports().ResetCard();
    EXPECT_EQ(chip.pulseCount(), 0u) << c.inSocket << " as " << p.chip;
  }
}

}  // namespace
}  // namespace vk::sim::test
