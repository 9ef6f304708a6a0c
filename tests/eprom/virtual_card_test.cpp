// The EPROM operations end to end against the virtual card on the virtual
// clock: blank test, program, read and verify of every kind on its adapters,
// the injected faults, the Modus placements and the pulse train's rules. What
// the chips hold is read from the contents files the card keeps, never from
// the console's own state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buffer/data_buffer.h"
#include "eprom/console/start_commands.h"
#include "eprom/eprom_operations.h"
#include "eprom/operation_texts.h"
#include "platform/cp437.h"
#include "platform/hex_text.h"
#include "virtual_card_fixture.h"

namespace vk {
namespace {

using test::Hex;

// Bytes with erased ones among them (those are skipped), words likewise,
// with 0x12FF as a word that must be programmed.
std::uint8_t PatternByte(std::uint32_t i) { return i % 7 == 3 ? 0xFF : static_cast<std::uint8_t>(i * 37 + 11); }
std::uint16_t PatternWord(std::uint32_t i) {
  if (i % 5 == 2) return 0xFFFF;
  if (i % 5 == 4) return 0x12FF;
  return static_cast<std::uint16_t>(i * 0x9E37 + 0x1234);
}

struct KindCase {
  const char* name;
  test::Adapter adapter;
  const char* chip;
  int kind;
  int progTime, maxCycles, factor, vppLevel;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class EveryKind : public test::VirtualCardTest, public ::testing::WithParamInterface<KindCase> {
 protected:
  bool Wide() const { return GetParam().adapter == test::Adapter::Wide16; }
  int Sockets() const { return GetParam().adapter == test::Adapter::Gang ? 0x13 : 1; }  // gang: 1, 2 and 5
  std::string Config() const {
    const KindCase& c = GetParam();
    std::string config = c.adapter == test::Adapter::Gang     ? "adapter = gang\n"
                         : c.adapter == test::Adapter::Wide16 ? "adapter = 16bit\n"
                                                              : "adapter = standard\n";
    for (int s = 1; s <= (c.adapter == test::Adapter::Gang ? 8 : 1); ++s)
      config += "socket" + std::to_string(s) + " = " + c.chip + "\n";
    return config;
  }
  void FillPattern(std::uint32_t at, std::uint32_t count) const {
    for (std::uint32_t i = 0; i < count; ++i) {
      if (Wide())
        WriteBufferWord(at + 2 * i, PatternWord(i));
      else
        WriteBufferByte(at + i, PatternByte(i));
    }
  }
  // The texts the status line showed since call number from, each run of one
  // text once (the gang adapter names the pass again for every socket).
  std::vector<std::string> StatusesSince(std::size_t from) const {
    std::vector<std::string> shown;
    for (std::size_t i = from; i < log.calls.size(); ++i) {
      if (log.calls[i].rfind("status ", 0) != 0) continue;
      std::string text = log.calls[i].substr(7);
      if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    return shown;
  }
  // The pass text as written, "$" and the 16-bit adapter's suffix included.
  std::string Pass(const char* text) const { return std::string(text) + (Wide() ? " 16Bit" : ""); }
  void ExpectAll(const std::string& message, int sockets) const {
    for (int s = 1; s <= 8; ++s) {
      if (!(sockets & (1 << (s - 1)))) continue;
      EXPECT_EQ(log.sockets[s].message, message) << "socket " << s;
    }
  }
};

// Blank test, program, the contents kept by the card, and after opening the
// card again: verify, read into another buffer place, the blank test that
// now finds data and a verify against a changed buffer byte.
TEST_P(EveryKind, ProgramsReadsAndVerifiesTheChipAcrossACardRestart) {
  const KindCase& c = GetParam();
  Open(Config());
  SetAdapter(c.adapter);
  UseType(c.kind, c.progTime, c.maxCycles, c.factor, c.vppLevel);
  const std::uint32_t cells = settings.currentGeometry.lastAddress + 1;
  // Around the middle of the chip: the 27010 and 27020 cross a 64 K boundary.
  const std::uint32_t start = cells / 2 - 0xC0, count = 0x180, end = start + count - 1;
  SetRange(static_cast<std::int32_t>(start), static_cast<std::int32_t>(end), 0x1000);
  settings.socketMask = static_cast<std::uint16_t>(Sockets());
  const int sockets = Sockets();
  const int socketCount = BitCount(static_cast<std::uint16_t>(sockets));

  std::size_t from = log.calls.size();
  EpromOperationResult r = RunConsoleOperation({EpromOperation::BlankTest}, log);
  EXPECT_EQ(r.passedSockets, sockets);
  ExpectAll(PassedText(), sockets);
  EXPECT_EQ(StatusesSince(from), (std::vector<std::string>{Pass("$       Leertest"), ""}));
  ExpectSafe();

  FillPattern(0x1000, count);
  from = log.calls.size();
  r = RunConsoleOperation({EpromOperation::Program}, log);
  EXPECT_EQ(r.passedSockets, sockets);
  EXPECT_EQ(r.failedSockets, 0);
  ExpectAll(ProgrammedText(), sockets);
  EXPECT_EQ(StatusesSince(from), (std::vector<std::string>{"    Programmieren", Pass("$    Vergleichen"), ""}));
  EXPECT_EQ(Beeps(), 0);
  ExpectSafe();

  Close();
  for (int s = 1; s <= 8; ++s) {
    if (!(sockets & (1 << (s - 1)))) {
      EXPECT_EQ(Contents(s, c.chip), "") << "socket " << s << " was never pulsed";
      continue;
    }
    const std::string image = Contents(s, c.chip);
    ASSERT_EQ(image.size(), Wide() ? 2 * cells : cells) << "socket " << s;
    for (std::uint32_t a = 0; a < cells; ++a) {
      const bool inRange = a >= start && a <= end;
      if (Wide()) {
        const auto word = static_cast<std::uint16_t>(static_cast<std::uint8_t>(image[2 * a]) |
                                                     static_cast<std::uint8_t>(image[2 * a + 1]) << 8);
        ASSERT_EQ(word, inRange ? PatternWord(a - start) : 0xFFFF) << "socket " << s << " word " << a;
      } else {
        ASSERT_EQ(static_cast<std::uint8_t>(image[a]), inRange ? PatternByte(a - start) : 0xFF)
            << "socket " << s << " at " << a;
      }
    }
  }

  Open(Config());
  r = RunConsoleOperation({EpromOperation::Verify}, log);
  EXPECT_EQ(r.passedSockets, sockets);
  ExpectAll(PassedText(), sockets);

  // A read fills one buffer image from socket 1.
  for (std::uint32_t i = 0; i < 2 * count; ++i) WriteBufferByte(0x4000 + i, 0x00);
  settings.bufferStart = 0x4000;
  from = log.calls.size();
  r = RunConsoleOperation({EpromOperation::Read}, log);
  EXPECT_EQ(r.passedSockets, 1);
  EXPECT_EQ(log.sockets[1].message, PassedText());
  EXPECT_EQ(StatusesSince(from), (std::vector<std::string>{Pass("$       Auslesen"), Pass("$    Vergleichen"), ""}));
  EXPECT_EQ(log.bufferChanges, 1);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (Wide()) {
      ASSERT_EQ(ReadBufferWord(0x4000 + 2 * i), PatternWord(i)) << i;
    } else {
      ASSERT_EQ(ReadBufferByte(0x4000 + i), PatternByte(i)) << i;
    }
  }
  ExpectSafe();

  // The first location of the range holds data: the blank test stops there.
  r = RunConsoleOperation({EpromOperation::BlankTest}, log);
  EXPECT_EQ(r.failedSockets, sockets);
  ExpectAll(platform::Cp437(" Eprom nicht gelöscht!"), sockets);
  const std::string firstValue = Wide() ? Hex(PatternWord(0), 4) : Hex(PatternByte(0), 2);
  EXPECT_EQ(log.sockets[1].detail, " Eprom-Adr.: " + Hex(start, 5) + " = " + firstValue);
  EXPECT_EQ(Beeps(), socketCount);

  // Location 1 of the buffer differs from the chip.
  const std::uint32_t changed = Wide() ? 0x4002 : 0x4001;
  WriteBufferByte(changed, static_cast<std::uint8_t>(ReadBufferByte(changed) ^ 0x01));
  r = RunConsoleOperation({EpromOperation::Verify}, log);
  EXPECT_EQ(r.failedSockets, sockets);
  ExpectAll(" Eprom <> Speicher !", sockets);
  const std::string address = Hex(start + 1, 5);
  const std::string detail =
      Wide() ? "Epr.:" + address + "=" + Hex(PatternWord(1), 4) +
                   " Spei.:04002=" + Hex(static_cast<std::uint16_t>(PatternWord(1) ^ 0x01), 4)
             : " Eprom:" + address + "=" + Hex(PatternByte(1), 2) + " Speicher:04001=" + Hex(PatternByte(1) ^ 0x01, 2);
  EXPECT_EQ(log.sockets[1].detail, detail);
  EXPECT_EQ(Beeps(), 2 * socketCount);
  ExpectSafe();
}

constexpr auto kStd = test::Adapter::Standard;
constexpr auto kGang = test::Adapter::Gang;

// Types as the shipped table has them: one 50 ms pulse for the NMOS parts
// (at their 25 V or 21 V), the intelligent and the quick pulse train.
INSTANTIATE_TEST_SUITE_P(Adapters, EveryKind,
                         ::testing::Values(KindCase{"Standard2716", kStd, "2716", 0, 500, 1, 0, 2},
                                           KindCase{"Standard2732", kStd, "2732", 1, 500, 1, 0, 2},
                                           KindCase{"Standard2764", kStd, "2764", 2, 10, 25, 3, 1},
                                           KindCase{"Standard27128", kStd, "27128A", 3, 10, 25, 3, 0},
                                           KindCase{"Standard27256", kStd, "27C256", 4, 10, 25, 3, 0},
                                           KindCase{"Standard27512", kStd, "27C512", 5, 1, 25, 0, 0},
                                           KindCase{"Standard27010", kStd, "27C010", 6, 1, 25, 0, 0},
                                           KindCase{"Standard27020", kStd, "27C020", 7, 1, 25, 0, 0},
                                           KindCase{"Gang2716", kGang, "2716", 0, 500, 1, 0, 2},
                                           KindCase{"Gang2732", kGang, "2732A", 1, 500, 1, 0, 1},
                                           KindCase{"Gang2764", kGang, "2764A", 2, 10, 25, 3, 0},
                                           KindCase{"Gang27256", kGang, "27C256", 4, 10, 25, 3, 0},
                                           KindCase{"Gang27512", kGang, "27C512", 5, 1, 25, 0, 0},
                                           KindCase{"Gang27010", kGang, "27C010", 6, 1, 25, 0, 0},
                                           KindCase{"Gang27020", kGang, "27C020", 7, 1, 25, 0, 0},
                                           KindCase{"Wide271024", test::Adapter::Wide16, "27C1024", 8, 1, 25, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vk
