#include "emulated_bus/port_instruction.h"

#include <gtest/gtest.h>

#include <vector>

namespace vk::emulated_bus {
namespace {

struct Case {
  std::vector<std::uint8_t> code;
  bool in;
  int size;
  bool portInDx;
  std::uint8_t immediatePort;
  std::size_t length;
};

// The programs' own accesses use only EC and EE; the rest of the forms must
// be right too, or a program built differently would read garbage.
TEST(PortInstruction, DecodesEveryFormWithItsSizeAndLength) {
  const Case cases[] = {
      {{0xEC}, true, 1, true, 0, 1},
      {{0xED}, true, 4, true, 0, 1},
      {{0x66, 0xED}, true, 2, true, 0, 2},
      {{0xEE}, false, 1, true, 0, 1},
      {{0xEF}, false, 4, true, 0, 1},
      {{0x66, 0xEF}, false, 2, true, 0, 2},
      {{0xE4, 0x80}, true, 1, false, 0x80, 2},
      {{0x66, 0xE5, 0x71}, true, 2, false, 0x71, 3},
      {{0xE6, 0x43}, false, 1, false, 0x43, 2},
      {{0xE7, 0x42}, false, 4, false, 0x42, 2},
      {{0x3E, 0x66, 0xEE}, false, 1, true, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.code));
    const auto op = DecodePortInstruction(c.code.data(), c.code.size());
    ASSERT_TRUE(op.has_value());
    EXPECT_EQ(op->in, c.in);
    EXPECT_EQ(op->size, c.size);
    EXPECT_EQ(op->portInDx, c.portInDx);
    if (!c.portInDx) {
      EXPECT_EQ(op->immediatePort, c.immediatePort);
    }
    EXPECT_EQ(op->length, c.length);
  }
}

// A fault of anything else is a real fault and must reach the program.
TEST(PortInstruction, RefusesWhatIsNoPortInstruction) {
  const std::vector<std::vector<std::uint8_t>> others = {
      {0x6C},        // INSB: string forms are not emulated
      {0xF3, 0x6E},  // REP OUTSB
      {0xF3, 0xEE},  // a REP prefix makes no sense on OUT
      {0x8B, 0x00},  // an ordinary load that faulted
      {0xE4},        // the immediate port is missing
      {0x66, 0x66},  // prefixes only
  };
  for (const auto& code : others)
    EXPECT_FALSE(DecodePortInstruction(code.data(), code.size()).has_value()) << testing::PrintToString(code);
}

TEST(PortInstruction, InResultKeepsTheUpperBitsOnlyForByteAndWord) {
  EXPECT_EQ(MergeInResult(0x1122334455667788, 1, 0xAB), 0x11223344556677ABu);
  EXPECT_EQ(MergeInResult(0x1122334455667788, 2, 0xABCD), 0x112233445566ABCDu);
  EXPECT_EQ(MergeInResult(0x1122334455667788, 4, 0x89ABCDEF), 0x89ABCDEFu);
}

}  // namespace
}  // namespace vk::emulated_bus
