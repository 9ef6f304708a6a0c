// Port traces and log results of blank test, read and verify: the read set-up
// and per-address steps of each adapter form, the polls, the abort and the
// reset that ends every operation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buffer/data_buffer.h"
#include "eprom/eprom_operations.h"
#include "platform/cp437.h"
#include "tiny_chip.h"

namespace vk {
namespace {

using test::AddAll;
using test::In;
using test::Lines;
using test::Out;
using test::Wait;

// Runs whole operations through RunEpromOperation and compares the recorded port writes, reads and
// waits, in order, with hand-built lists. The tiny chip behind the recording bus answers by the
// low address byte alone, so a test loads the cell at the low byte of the address it scans. What
// the user would see, such as socket messages, details, status and progress, is read from the log.
// Trace and counters add up over the runs of one test, so tests with several runs clear them or
// expect the sum.
class ScanTrace : public test::TinyChipFixture {
 protected:
  // How many trace lines equal line.
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : Trace()) n += l == line;
    return n;
  }
};

TEST_F(ScanTrace, ReadOf27256IsFollowedByItsVerifyPass) {
  for (bool slowRead : {false, true}) {
    SCOPED_TRACE(slowRead);
    bus.Clear();
    SetAdapter(test::Adapter::Standard);
    UseType(4);
    SetRange(0x7FFE, 0x7FFF, 0x100);
    chip.low[0xFE] = 0x12;
    chip.low[0xFF] = 0x34;
    const Lines wait = slowRead ? Lines{Wait(1)} : Lines{};
    Lines want = {Out(5, 0x20), Out(4, 0xC0), Wait(500)};
    for (int pass = 0; pass < 2; ++pass) {
      AddAll(want, {Out(3, 0xFF), Out(2, 0xFE), Wait(1000), Out(4, 0x40), Out(4, 0x00), Wait(1000)});
      for (const auto& [lo, value] : {std::pair{0xFE, 0x12}, std::pair{0xFF, 0x34}}) {
        AddAll(want, {Out(3, 0xFF), Out(2, lo), Out(4, 0x00)});
        want.insert(want.end(), wait.begin(), wait.end());
        want.push_back(In(1, value));
      }
    }
    AddAll(want, {Out(4, 0), Out(2, 0), Out(3, 0), Out(5, 0)});

    const EpromOperationResult result = RunConsoleOperation({EpromOperation::Read, slowRead}, log);
    EXPECT_EQ(Trace(), want);
    EXPECT_EQ(ReadBufferByte(0x100), 0x12);
    EXPECT_EQ(ReadBufferByte(0x101), 0x34);
    EXPECT_EQ(result.passedSockets, 1);
    EXPECT_EQ(log.sockets[1].message, "    O.K.");
    EXPECT_EQ(log.status, "");
    EXPECT_EQ(log.bufferChanges, (slowRead ? 2 : 1));
  }
}

TEST_F(ScanTrace, TheHighAddressBitsOf27010ReachTheControlValue) {
  for (bool gang : {false, true}) {
    SCOPED_TRACE(gang);
    bus.Clear();
    SetAdapter(gang ? test::Adapter::Gang : test::Adapter::Standard);
    settings.socketMask = 0x01;
    UseType(6);
    SetRange(0xFFFF, 0x10000);
    RunConsoleOperation({EpromOperation::BlankTest}, log);
    const int g = gang ? 0x20 : 0;
    Lines want = {Out(5, 0x40), Out(4, 0xC4), Wait(500), Out(3, 0xFF), Out(2, 0xFF), Wait(1000)};
    if (gang) {
      want.push_back(Out(6, 0xFE));
    } else {
      want.push_back(Out(4, 0x44));
    }
    AddAll(want, {Out(4, 0x04 + g), Wait(1000), Out(3, 0xFF), Out(2, 0xFF), Out(4, 0x04 + g), In(1, 0xFF), Out(3, 0x00),
                  Out(2, 0x00), Out(4, 0x05 + g), In(1, 0xFF), Out(4, 0), Out(2, 0), Out(3, 0), Out(5, 0)});
    EXPECT_EQ(Trace(), want);
  }
}

TEST_F(ScanTrace, GangSocketsAreSelectedOneByOne) {
  SetAdapter(test::Adapter::Gang);
  UseType(4);
  SetRange(0, 0x0F);
  settings.socketMask = 0x12;  // sockets 2 and 5
  chip.low[0x0A] = 0x00;       // every socket shows the same chip here
  const EpromOperationResult result = RunConsoleOperation({EpromOperation::BlankTest}, log);

  EXPECT_EQ(Count(Out(6, 0xFD)), 1);
  EXPECT_EQ(Count(Out(6, 0xEF)), 1);
  EXPECT_EQ(LastOut(6), 0xEF);  // the reset leaves the last enable in place
  int resets = 0;
  for (const auto& c : log.calls) resets += c.rfind("reset ", 0) == 0;
  EXPECT_EQ(resets, 8 + 2);  // all eight lines, then each scanned socket again
  const std::string notErased = platform::Cp437(" Eprom nicht gelöscht!");
  for (int s = 1; s <= 8; ++s) {
    const bool used = s == 2 || s == 5;
    EXPECT_EQ(log.sockets[s].message, used ? notErased : "") << s;
    EXPECT_EQ(log.sockets[s].detail, used ? " Eprom-Adr.: 0000A = 00" : "") << s;
  }
  EXPECT_EQ(result.failedSockets, 0x12);
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(speaker.tones.front(), (platform::RecordingSpeaker::ToneEvent{500, 200}));
}

TEST_F(ScanTrace, VerifyOfSocket3EnablesItWith0xFB) {
  SetAdapter(test::Adapter::Gang);
  UseType(4);
  SetRange(0, 0);
  settings.socketMask = 0x04;
  RunConsoleOperation({EpromOperation::Verify}, log);
  EXPECT_EQ(Count(Out(6, 0xFB)), 1);
  EXPECT_EQ(log.sockets[3].message, "    O.K.");
}

TEST_F(ScanTrace, GangReadWithoutSocket1OnlyResetsTheCard) {
  SetAdapter(test::Adapter::Gang);
  UseType(4);
  for (std::uint16_t mask : {0x00, 0xFE}) {
    SCOPED_TRACE(mask);
    bus.Clear();
    log.calls.clear();
    settings.socketMask = mask;
    RunConsoleOperation({EpromOperation::Read}, log);
    Lines want = {Out(5, 0x20), Out(4, 0xC0), Wait(500), Out(4, 0), Out(2, 0), Out(3, 0), Out(5, 0)};
    EXPECT_EQ(Trace(), want);
  }
  EXPECT_EQ(ReadBufferByte(0), 0xFF);
}

TEST_F(ScanTrace, AFullPassPollsEveryProgressStepAndFillsTheBar) {
  SetAdapter(test::Adapter::Standard);
  UseType(0);  // 2716: 2048 addresses, progressStep 64
  RunConsoleOperation({EpromOperation::BlankTest}, log);
  EXPECT_EQ(log.polls, 31);
  EXPECT_EQ(log.sockets[1].progress, 31);
  // Each poll comes after the control value of addresses 64, 128, ... 1984
  // and waits 10 ms before the data are read.
  const Lines trace = Trace();
  std::vector<int> polledAt;
  for (std::size_t i = 0; i < trace.size(); ++i)
    if (trace[i] == Wait(100)) {
      ASSERT_GE(i, 3u);
      const auto& e3 = bus.events()[i - 3];
      const auto& e2 = bus.events()[i - 2];
      polledAt.push_back(e3.value << 8 | e2.value);
      EXPECT_EQ(trace[i + 1], In(1, 0xFF));
    }
  std::vector<int> want;
  for (int a = 64; a <= 1984; a += 64) want.push_back(a);
  EXPECT_EQ(polledAt, want);
}

TEST_F(ScanTrace, ASingleAddressNeverPolls) {
  SetAdapter(test::Adapter::Standard);
  UseType(4);
  SetRange(0x1234, 0x1234);
  RunConsoleOperation({EpromOperation::Verify}, log);
  EXPECT_EQ(log.polls, 0);
  EXPECT_EQ(Count(In(1, 0xFF)), 1);
}

TEST_F(ScanTrace, AbortStopsThePassAndResetsTheCard) {
  SetAdapter(test::Adapter::Gang);
  UseType(4);
  settings.socketMask = 0xFF;
  log.abortAtPoll = 31 + 31 + 3;  // sockets 1 and 2 pass, socket 3 at its third poll
  const EpromOperationResult result = RunConsoleOperation({EpromOperation::Verify}, log);
  EXPECT_TRUE(result.aborted);
  EXPECT_EQ(result.passedSockets, 0x03);
  EXPECT_EQ(log.sockets[3].progress, 3);
  EXPECT_EQ(log.sockets[3].message, "");
  for (int s = 4; s <= 8; ++s) EXPECT_EQ(log.sockets[s].progress, 0);
  EXPECT_EQ(log.status, "     Abbruch!");
  EXPECT_EQ(Beeps(), 0);
  const Lines trace = Trace();
  EXPECT_EQ(Lines(trace.end() - 4, trace.end()), (Lines{Out(4, 0), Out(2, 0), Out(3, 0), Out(5, 0)}));
  EXPECT_EQ(Count(Wait(100)), 31 + 31 + 2);  // the aborting poll does not wait
}

TEST_F(ScanTrace, WordFormReadsLowByteFirstAndComparesLittleEndian) {
  SetAdapter(test::Adapter::Wide16);
  UseType(8);
  SetRange(0, 0, 0x40);
  chip.low[0] = 0xCD;
  chip.high[0] = 0xAB;
  WriteBufferByte(0x40, 0xCD);
  WriteBufferByte(0x41, 0xAB);
  RunConsoleOperation({EpromOperation::Verify}, log);
  EXPECT_EQ(log.sockets[1].message, "    O.K.");
  EXPECT_EQ(log.status, "");
  const Lines trace = Trace();
  const Lines want = {Out(3, 0), Out(2, 0), Out(4, 0x02), In(1, 0xCD), In(7, 0xAB)};
  EXPECT_EQ(Lines(trace.end() - 9, trace.end() - 4), want);

  WriteBufferByte(0x41, 0xAC);
  RunConsoleOperation({EpromOperation::Verify}, log);
  EXPECT_EQ(log.sockets[1].message, " Eprom <> Speicher !");
  EXPECT_EQ(log.sockets[1].detail, "Epr.:00000=ABCD Spei.:00040=ACCD");
}

// With an odd buffer start the high byte of the last word lies beyond the
// one-bank buffer: a read drops it, a verify and programming take it as 0xFF.
TEST_F(ScanTrace, WordsNeverReachBeyondTheBuffer) {
  SetAdapter(test::Adapter::Wide16);
  UseType(8);
  SetRange(0, 0x7FFF, 0x1);
  chip.low.fill(0x11);
  chip.high.fill(0xFF);
  RunConsoleOperation({EpromOperation::Read}, log);
  EXPECT_EQ(ReadBufferByte(0xFFFF), 0x11);
  EXPECT_EQ(log.sockets[1].message, "    O.K.");

  WriteBufferByte(0xFFFF, 0xFF);
  RunConsoleOperation({EpromOperation::Program}, log);  // the last word is 0xFFFF: skipped
  EXPECT_EQ(log.sockets[1].message, "Programmierung fehlerhaft!");
  EXPECT_EQ(log.sockets[1].detail, "Epr.:07FFF=FF11 Spei.:0FFFF=FFFF");
}

TEST_F(ScanTrace, FailureTextsAndDetails) {
  SetAdapter(test::Adapter::Standard);
  UseType(2);
  SetRange(0x1A0, 0x1A0, 0x2000);
  chip.low[0xA0] = 0x12;
  RunConsoleOperation({EpromOperation::BlankTest}, log);
  EXPECT_EQ(log.sockets[1].message, platform::Cp437(" Eprom nicht gelöscht!"));
  EXPECT_EQ(log.sockets[1].detail, " Eprom-Adr.: 001A0 = 12");

  WriteBufferByte(0x2000, 0x13);
  RunConsoleOperation({EpromOperation::Verify}, log);
  EXPECT_EQ(log.sockets[1].message, " Eprom <> Speicher !");
  EXPECT_EQ(log.sockets[1].detail, " Eprom:001A0=12 Speicher:02000=13");
  EXPECT_EQ(Beeps(), 2);
}

TEST_F(ScanTrace, NothingTouchesTheCardWithoutAnEpromType) {
  SetAdapter(test::Adapter::Standard);
  UseType(4);
  settings.galMode = true;
  EXPECT_FALSE(RunConsoleOperation({EpromOperation::BlankTest}, log).ran);
  settings.galMode = false;
  settings.currentTypeIndex = 0;
  EXPECT_FALSE(RunConsoleOperation({EpromOperation::Program}, log).ran);
  EXPECT_TRUE(bus.events().empty());
  EXPECT_EQ(log.status, "untouched");
}

}  // namespace
}  // namespace vk
