// Injected chip faults, failing gang sockets, the Modus placements in the
// buffer and the pulse train's limits, on the virtual card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "buffer/data_buffer.h"
#include "eprom/console/start_commands.h"
#include "eprom/eprom_operations.h"
#include "eprom/operation_texts.h"
#include "platform/cp437.h"
#include "virtual_card_fixture.h"

namespace vk {
namespace {

using test::Hex;

class Faults : public test::VirtualCardTest {
 protected:
  // A 27C256 with the intelligent pulse train (1 ms, 25 pulses, factor 3).
  void Standard27256(const std::string& fault) {
    Open("adapter = standard\nsocket1 = 27C256\n" + fault);
    SetAdapter(test::Adapter::Standard);
    UseType(4, 10, 25, 3, 0);
  }
  void Gang27256(const std::string& faults, std::uint16_t sockets) {
    Open("adapter = gang\n" + faults);
    SetAdapter(test::Adapter::Gang);
    UseType(4, 10, 25, 3, 0);
    settings.socketMask = sockets;
  }
  // Buffer bytes 0x5A ^ i at 0 .. count - 1.
  static void FillBuffer(std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) WriteBufferByte(i, static_cast<std::uint8_t>(0x5A ^ i));
  }
  static std::uint8_t At(const std::string& image, std::uint32_t a) {
    return a < image.size() ? static_cast<std::uint8_t>(image[a]) : 0xFF;
  }
  int Calls(const std::string& call) const {
    return static_cast<int>(std::count(log.calls.begin(), log.calls.end(), call));
  }
  // Reads of the data port (base+1) after the pass switched the supply back
  // to reading (0x20 on base+5): a verify reads every location there.
  int DataReadsAfterThePass() const {
    int reads = 0;
    for (const auto& e : bus.events()) {
      if (e.kind == platform::PortEvent::Kind::Out && e.port == 0x285 && e.value == 0x20) reads = 0;
      if (e.kind == platform::PortEvent::Kind::In && e.port == 0x281) ++reads;
    }
    return reads;
  }
};

TEST_F(Faults, ByteThatIsNotErasedFailsTheBlankTestWithItsLocation) {
  Standard27256("fault = socket1 notErased 0x1A0 0x12\n");
  EpromOperationResult r = RunConsoleOperation({EpromOperation::BlankTest}, log);
  EXPECT_EQ(r.failedSockets, 1);
  EXPECT_EQ(log.sockets[1].message, platform::Cp437(" Eprom nicht gelöscht!"));
  EXPECT_EQ(log.sockets[1].detail, " Eprom-Adr.: 001A0 = 12");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(speaker.tones.front().hz, 500u);
  ExpectSafe();
}

// The pass stops at the cell: what lies before it is programmed, nothing
// after it, and no verify runs.
TEST_F(Faults, CellThatWillNotProgramEndsThePassThere) {
  Standard27256("fault = socket1 neverPrograms 0x40\n");
  FillBuffer(0x100);
  SetRange(0, 0xFF);
  EpromOperationResult r = RunConsoleOperation({EpromOperation::Program}, log);
  EXPECT_EQ(r.failedSockets, 1);
  EXPECT_EQ(log.sockets[1].message, ProgrammingFailedText());
  EXPECT_EQ(log.sockets[1].detail, "Eprom:00040=FF Speicher:00040=1A");
  EXPECT_EQ(Calls("reset 1"), 1) << "the failed pass keeps its log";
  EXPECT_EQ(Calls("status $    Vergleichen"), 0);
  EXPECT_EQ(DataReadsAfterThePass(), 0) << "no verify on the card";
  EXPECT_EQ(Beeps(), 1);
  ExpectSafe();
  Close();
  const std::string image = Contents(1, "27C256");
  for (std::uint32_t a = 0; a < 0x100; ++a) ASSERT_EQ(At(image, a), a < 0x40 ? (0x5A ^ a) : 0xFF) << a;
}

TEST_F(Faults, UnstableCellMakesTheReadReportADefectiveChip) {
  Standard27256("fault = socket1 unstable 0x10\n");
  SetRange(0, 0xFF);
  for (std::uint32_t a = 0; a < 0x100; ++a) WriteBufferByte(a, 0x00);
  EpromOperationResult r = RunConsoleOperation({EpromOperation::Read}, log);
  EXPECT_EQ(r.failedSockets, 1);
  EXPECT_EQ(log.sockets[1].message, "$ Eprom defekt!");
  EXPECT_EQ(log.sockets[1].detail, "");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(ReadBufferByte(0x0F), 0xFF) << "the data read stay in the buffer";
  ExpectSafe();
}

// Socket 4 never takes a pulse: it is dropped at once with the dropped-socket
// detail, the others finish, and its verify gives its final line.
TEST_F(Faults, FailingGangSocketIsDroppedWhileTheOthersFinish) {
  Gang27256("fault = gangSocketFails 4\n", 0xFF);
  FillBuffer(0x80);
  SetRange(0, 0x7F);
  EpromOperationResult r = RunConsoleOperation({EpromOperation::Program}, log);
  EXPECT_EQ(r.passedSockets, 0xF7);
  EXPECT_EQ(r.failedSockets, 0x08);
  EXPECT_EQ(Calls("detail 4 Eprom:00000=FFSpeicher:00000=5A"), 1) << "dropped during the pass";
  for (int s = 1; s <= 8; ++s) {
    EXPECT_EQ(log.sockets[s].message, s == 4 ? ProgrammingFailedText() : ProgrammedText()) << s;
    EXPECT_EQ(log.sockets[s].detail, s == 4 ? "Eprom:00000=FF Speicher:00000=5A" : "") << s;
  }
  EXPECT_EQ(Beeps(), 1);
  ExpectSafe();
  Close();
  for (int s = 1; s <= 8; ++s) {
    const std::string image = Contents(s, "27C256");
    for (std::uint32_t a = 0; a < 0x80; ++a) ASSERT_EQ(At(image, a), s == 4 ? 0xFF : (0x5A ^ a)) << s << " at " << a;
  }
}

// All checked sockets fail: the pass ends where the last was dropped, every
// line shows that location, and no verify runs.
TEST_F(Faults, AllGangSocketsFailingEndThePass) {
  Gang27256("fault = gangSocketFails 2\nfault = gangSocketFails 3\n", 0x06);
  for (std::uint32_t a = 0; a < 0x10; ++a) WriteBufferByte(a, 0xFF);
  WriteBufferByte(0x10, 0x00);
  SetRange(0, 0x7F);
  EpromOperationResult r = RunConsoleOperation({EpromOperation::Program}, log);
  EXPECT_EQ(r.failedSockets, 0x06);
  for (int s : {2, 3}) {
    EXPECT_EQ(log.sockets[s].message, ProgrammingFailedText()) << s;
    EXPECT_EQ(log.sockets[s].detail, "Eprom:00010=FF Speicher:00010=00") << s;
  }
  EXPECT_EQ(log.sockets[1].message, "") << "unchecked";
  EXPECT_EQ(Calls("status $    Vergleichen"), 0);
  EXPECT_EQ(DataReadsAfterThePass(), 0) << "no verify on the card";
  EXPECT_EQ(Beeps(), 2);
  ExpectSafe();
}

// Two chips of a 16-bit system in one buffer image: "16-Bit L" takes the even
// bytes, "16-Bit H" the odd ones, " 8-Bit  " all; the others stay untouched.
TEST_F(Faults, ModusPlacesTheReadBytesInTheBuffer) {
  std::string image(0x8000, '\xFF');
  for (std::uint32_t a = 0; a < 0x100; ++a) image[a] = static_cast<char>(a ^ 0xC3);
  for (std::uint16_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    Preload(1, "27C256", image);
    Standard27256("");
    settings.wideMode = mode;
    SetRange(0, 0xFF, 0x1000);
    for (std::uint32_t b = 0x1000; b < 0x1300; ++b) WriteBufferByte(b, 0x55);
    EXPECT_EQ(RunConsoleOperation({EpromOperation::Read}, log).passedSockets, 1);
    for (std::uint32_t b = 0x1000; b < 0x1300; ++b) {
      const std::uint32_t offset = b - 0x1000;
      int want = 0x55;
      if (mode == 0 && offset < 0x100) want = offset ^ 0xC3;
      if (mode == 1 && offset % 2 == 0 && offset < 0x200) want = (offset / 2) ^ 0xC3;
      if (mode == 2 && offset % 2 == 1 && offset < 0x200) want = (offset / 2) ^ 0xC3;
      ASSERT_EQ(ReadBufferByte(b), want) << Hex(b, 5);
    }
  }
}

TEST_F(Faults, ProgrammingInHighModeTakesTheOddBufferBytes) {
  Standard27256("");
  settings.wideMode = 2;
  SetRange(0x10, 0x4F, 0x2000);
  for (std::uint32_t i = 0; i < 0x80; ++i) WriteBufferByte(0x2000 + i, static_cast<std::uint8_t>(i));
  EXPECT_EQ(RunConsoleOperation({EpromOperation::Program}, log).passedSockets, 1);
  Close();
  const std::string image = Contents(1, "27C256");
  for (std::uint32_t a = 0; a < 0x60; ++a)
    ASSERT_EQ(At(image, a), a >= 0x10 && a <= 0x4F ? 2 * (a - 0x10) + 1 : 0xFF) << a;
}

struct TrainCase {
  const char* name;
  int progTime, maxCycles, factor;
  unsigned pulsesNeeded;  // the cell at 0x20 takes its byte at this pulse
  bool programs;
  bool gang = false;  // the same cell in socket 1 of the gang adapter
};

void PrintTo(const TrainCase& c, std::ostream* os) { *os << c.name; }

class PulseTrainOnTheChip : public Faults, public ::testing::WithParamInterface<TrainCase> {};

TEST_P(PulseTrainOnTheChip, LimitAndOverprogrammingDecideWhetherTheCellTakesItsByte) {
  const TrainCase& c = GetParam();
  Open(std::string(c.gang ? "adapter = gang\n" : "adapter = standard\n") +
       "socket1 = 27C256\nfault = socket1 needsPulses 0x20 " + std::to_string(c.pulsesNeeded) + "\n");
  SetAdapter(c.gang ? test::Adapter::Gang : test::Adapter::Standard);
  UseType(4, c.progTime, c.maxCycles, c.factor, 0);
  settings.socketMask = 0x01;
  FillBuffer(0x40);
  SetRange(0, 0x3F);
  EpromOperationResult r = RunConsoleOperation({EpromOperation::Program}, log);
  EXPECT_EQ(r.passedSockets, c.programs ? 1 : 0);
  EXPECT_EQ(log.sockets[1].message, c.programs ? ProgrammedText() : ProgrammingFailedText());
  EXPECT_EQ(log.sockets[1].detail, c.programs ? "" : "Eprom:00020=FF Speicher:00020=7A");
  ExpectSafe();
  Close();
  EXPECT_EQ(At(Contents(1, "27C256"), 0x20), c.programs ? 0x7A : 0xFF);
}

INSTANTIATE_TEST_SUITE_P(Cases, PulseTrainOnTheChip,
                         ::testing::Values(
                             // N = 0 never meets the pulse count: pulses go on until the byte reads back
                             TrainCase{"LimitZeroGoesOnPastTwentyFive", 1, 0, 0, 40, true},
                             TrainCase{"GangLimitZeroGoesOnPastTwentyFive", 1, 0, 0, 40, true, true},
                             TrainCase{"LimitTwentyFiveStopsBefore", 1, 25, 0, 40, false},
                             // N = 1: the over-programming pulse is the second pulse the cell gets
                             TrainCase{"LimitOneWithOverprogramming", 10, 1, 3, 2, true},
                             TrainCase{"LimitOneWithoutOverprogramming", 10, 1, 0, 2, false},
                             // O = 1000 x 33 = 33000 is negative as a signed 16-bit number: no extra pulse
                             TrainCase{"NegativeUnitGivesNoExtraPulse", 1000, 1, 33, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vk
