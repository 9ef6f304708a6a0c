// The virtual card keeps each socket's decoded pins until a port that drives
// them changes. These runs give the same port traces (every value read back
// included) and the same chip contents as the card that decoded its pins
// afresh on every access: the digests were recorded with that card.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "buffer/data_buffer.h"
#include "eprom/eprom_operations.h"
#include "virtual_card_fixture.h"

namespace vk {
namespace {

struct DigestCase {
  const char* name;
  const char* config;
  test::Adapter adapter;
  const char* chip;
  int kind, progTime, maxCycles, factor, vppLevel;
  std::uint64_t digest;
};

void PrintTo(const DigestCase& c, std::ostream* os) { *os << c.name; }

// FNV-1a over the text.
void Mix(std::uint64_t& h, const std::string& text) {
  for (unsigned char ch : text) h = (h ^ ch) * 0x100000001B3ull;
  h = (h ^ '\n') * 0x100000001B3ull;
}

class CachedPins : public test::VirtualCardTest, public ::testing::WithParamInterface<DigestCase> {};

TEST_P(CachedPins, GiveTheTracesAndContentsOfTheFreshDecoding) {
  const DigestCase& c = GetParam();
  Open(c.config);
  SetAdapter(c.adapter);
  UseType(c.kind, c.progTime, c.maxCycles, c.factor, c.vppLevel);
  const std::uint32_t cells = settings.currentGeometry.lastAddress + 1;
  SetRange(static_cast<std::int32_t>(cells / 2 - 0x30), static_cast<std::int32_t>(cells / 2 + 0x2F), 0);
  settings.socketMask = c.adapter == test::Adapter::Gang ? 0x25 : 1;
  for (std::uint32_t i = 0; i < 0xC0; ++i)
    WriteBufferByte(i, i % 7 == 3 ? 0xFF : static_cast<std::uint8_t>(i * 29 + 5));
  for (EpromOperation::Kind kind :
       {EpromOperation::BlankTest, EpromOperation::Program, EpromOperation::Verify, EpromOperation::Read})
    RunConsoleOperation({kind}, log);
  Close();

  std::uint64_t h = 0xCBF29CE484222325ull;
  for (const std::string& line : Trace()) Mix(h, line);
  for (int s = 1; s <= (c.adapter == test::Adapter::Gang ? 8 : 1); ++s) Mix(h, Contents(s, c.chip));
  EXPECT_EQ(h, c.digest) << std::hex << h;
}

constexpr auto kStd = test::Adapter::Standard;
constexpr auto kGang = test::Adapter::Gang;
constexpr auto kWide = test::Adapter::Wide16;

INSTANTIATE_TEST_SUITE_P(
    Runs, CachedPins,
    ::testing::Values(
        DigestCase{"Standard2716", "socket1 = 2716\n", kStd, "2716", 0, 500, 1, 0, 2, 0xFD84BE20CE3E1E0Cull},
        DigestCase{"Standard2732A", "socket1 = 2732A\n", kStd, "2732A", 1, 500, 1, 0, 1, 0xCA929456D1568E13ull},
        DigestCase{"Standard2764", "socket1 = 2764\n", kStd, "2764", 2, 10, 25, 3, 1, 0xEF609BDE745563A4ull},
        DigestCase{"Standard27C128Faults",
                   "socket1 = 27C128\nfault = socket1 needsPulses 0x2005 4\nfault = socket1 unstable 0x1FF0\n", kStd,
                   "27C128", 3, 10, 25, 3, 0, 0x7E53FC0C4048A186ull},
        DigestCase{"Standard27C256StuckBit", "socket1 = 27C256\nfault = socket1 stuckBit 3 0\n", kStd, "27C256", 4, 1,
                   25, 0, 0, 0x13C9D8E5E0DAF0FCull},
        DigestCase{"Standard27C512", "socket1 = 27C512\n", kStd, "27C512", 5, 1, 25, 0, 0, 0xE0B1B710C7355306ull},
        DigestCase{"Standard27C020", "socket1 = 27C020\n", kStd, "27C020", 7, 1, 25, 0, 0, 0xD93F54EB2AC830C5ull},
        DigestCase{"Gang2716", "adapter = gang\nsocket1 = 2716\nsocket3 = 2716\nsocket6 = 2716\n", kGang, "2716", 0,
                   500, 1, 0, 2, 0xE38E097DBD5ABECAull},
        DigestCase{"Gang27C256",
                   "adapter = gang\nsocket1 = 27C256\nsocket3 = 27C256\nsocket6 = 27C256\nfault = gangSocketFails 6\n",
                   kGang, "27C256", 4, 10, 25, 3, 0, 0xA95E15CDB90259E4ull},
        DigestCase{"Gang27C010", "adapter = gang\nsocket1 = 27C010\nsocket3 = 27C010\nsocket6 = 27C010\n", kGang,
                   "27C010", 6, 1, 25, 0, 0, 0xC0BFCE755B66833Dull},
        DigestCase{"Wide27C1024", "adapter = 16bit\nsocket1 = 27C1024\n", kWide, "27C1024", 8, 1, 25, 0, 0,
                   0x55063907B5C0DAA7ull}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vk
