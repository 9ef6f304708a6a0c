// Port traces of programming one location and skipping an erased one, for
// every algorithm on every adapter form, written down from the protocol
// tables: the console's check before programming (a read pass of each socket
// with its own power-up and reset), then power up, first address, the
// algorithm's values, power down, the verify pass and the final reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "eprom/checked_program.h"
#include "eprom/eprom_operations.h"
#include "tiny_chip.h"

namespace vk {
namespace {

using test::AddAll;
using test::In;
using test::Lines;
using test::Out;
using test::Wait;
using Steps = std::vector<std::pair<int, int>>;  // (port base+k, value)

void Add(Lines& lines, const Steps& steps) {
  for (const auto& [k, v] : steps) lines.push_back(Out(k, v));
}
using ProgramTrace = test::TinyChipFixture;

struct PulseCase {
  const char* name;
  int kind;
  std::uint32_t start;
  Steps before, on, off, after;  // the table's values at the programmed location
};

// Each kind's port values, written down from the card's protocol tables:
// base+5 while reading and while programming (before the voltage codes), the
// bits OR-ed into every address-high byte, and the base of the control values.
struct KindPorts {
  int powerIdle, powerProgram, addressHighSet, controlBase;
};
const KindPorts kKindPorts[] = {
    {0x10, 0x10, 0x00, 0x00},  // 2716
    {0x10, 0x14, 0x00, 0x00},  // 2732
    {0x20, 0x28, 0xC0, 0x00},  // 2764
    {0x20, 0x28, 0xC0, 0x00},  // 27128
    {0x20, 0x28, 0x80, 0x00},  // 27256
    {0x20, 0x24, 0x00, 0x00},  // 27512
    {0x40, 0x4C, 0x00, 0x04},  // 27010
    {0x40, 0x4C, 0x00, 0x04},  // 27020
};

int Hi(std::uint32_t a) { return static_cast<int>((a >> 8) & 0xFF); }
int Lo(std::uint32_t a) { return static_cast<int>(a & 0xFF); }
int U(std::uint32_t a) { return static_cast<int>(a >> 16); }

// The read pass over a0 and a0 + 1 (holding 0x5A and 0xFF) of the verify and
// of the check: first address, the control values that enable reading (on
// the gang adapter the socket's enable and bit 5), then each location.
Lines ReadPass(const KindPorts& g, std::uint32_t a0, int gangEnable = 0) {
  const std::uint32_t a1 = a0 + 1;
  const int ahs = g.addressHighSet, cb = g.controlBase, gb = gangEnable ? 0x20 : 0;
  Lines lines = {Out(3, Hi(a0) | ahs), Out(2, Lo(a0)), Wait(1000)};
  if (gangEnable) {
    lines.push_back(Out(6, gangEnable));
  } else {
    lines.push_back(Out(4, U(a0) + cb + 0x40));
  }
  AddAll(lines, {Out(4, U(a0) + cb + gb), Wait(1000)});
  AddAll(lines, {Out(3, Hi(a0) | ahs), Out(2, Lo(a0)), Out(4, U(a0) + cb + gb), In(1, 0x5A)});
  AddAll(lines, {Out(3, Hi(a1) | ahs), Out(2, Lo(a1)), Out(4, U(a1) + cb + gb), In(1, 0xFF)});
  return lines;
}
const Lines kReset = {Out(4, 0), Out(2, 0), Out(3, 0), Out(5, 0)};

// The check before programming of one socket: power up for reading, the read
// pass, the reset.
Lines CheckPass(const KindPorts& g, std::uint32_t a0, int gangEnable = 0) {
  Lines lines = {Out(5, g.powerIdle), Out(4, U(a0) + g.controlBase + 0xC0), Wait(500)};
  const Lines read = ReadPass(g, a0, gangEnable);
  lines.insert(lines.end(), read.begin(), read.end());
  lines.insert(lines.end(), kReset.begin(), kReset.end());
  return lines;
}

// Programming as the console starts it; the chips here can take the image,
// so the question never comes.
EpromOperationResult RunConsoleProgram(OperationReport& report) {
  return RunCheckedProgram(ConsoleEpromJob(EpromOperation::Program), dataBuffer, report, [](const ImageFit&) {
    ADD_FAILURE() << "asked although every chip can take the image";
    return false;
  });
}

// Standard adapter: T = 10, N = 25, factor 3 (O = 30); the chip takes the
// byte 0x5A at the first pulse, so one over-programming pulse of 30 follows;
// the second location holds 0xFF in the buffer and is skipped.
class StandardAlgorithm : public ProgramTrace, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(StandardAlgorithm, ProgramsOneLocationSkipsTheErasedOneAndVerifies) {
  const PulseCase& c = GetParam();
  SetAdapter(test::Adapter::Standard);
  UseType(c.kind);
  const KindPorts& g = kKindPorts[c.kind];
  const std::uint32_t a0 = c.start, a1 = c.start + 1;
  SetRange(static_cast<std::int32_t>(a0), static_cast<std::int32_t>(a1));
  WriteBufferByte(0, 0x5A);
  chip.low[Lo(a0)] = 0x5A;

  const int ahs = g.addressHighSet, cb = g.controlBase;
  Lines want = CheckPass(g, a0);
  AddAll(want, {Out(5, g.powerProgram), Out(6, 0xFF), Out(4, U(a0) + cb + 0xC0), Wait(5000)});
  AddAll(want, {Out(3, Hi(a0) | ahs), Out(2, Lo(a0)), Wait(1000)});
  Add(want, c.before);
  AddAll(want, {Out(3, Hi(a0) | ahs), Out(2, Lo(a0)), Out(0, 0x5A)});
  Add(want, c.on);
  want.push_back(Wait(10));
  Add(want, c.off);
  AddAll(want, {Wait(1), In(1, 0x5A)});
  Add(want, c.on);
  want.push_back(Wait(30));
  Add(want, c.off);
  AddAll(want, {Wait(1), In(1, 0x5A)});
  Add(want, c.after);
  AddAll(want, {Out(3, Hi(a1) | ahs), Out(2, Lo(a1))});
  AddAll(want, {Out(6, 0xFF), Out(4, U(a0) + cb + 0xC0), Out(5, g.powerIdle), Wait(1000)});
  const Lines verify = ReadPass(g, a0);
  want.insert(want.end(), verify.begin(), verify.end());
  want.insert(want.end(), kReset.begin(), kReset.end());

  const EpromOperationResult result = RunConsoleProgram(log);
  EXPECT_EQ(Trace(), want);
  EXPECT_EQ(result.passedSockets, 1);
  EXPECT_EQ(log.sockets[1].message, "Eprom fertig programmiert");
  EXPECT_EQ(log.status, "");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, StandardAlgorithm,
    ::testing::Values(PulseCase{"Alg1_2716",
                                0,
                                0x000,
                                {{4, 0x48}},
                                {{4, 0x48}, {4, 0x58}, {4, 0xD8}},
                                {{4, 0x58}, {4, 0x48}, {4, 0x08}},
                                {{4, 0x08}}},
                      // bit 6 of the address-high byte carries the pulse: 0x1A | 0x80, then back to 0x1A | 0xC0
                      PulseCase{"Alg2_2764",
                                2,
                                0x1A10,
                                {{4, 0x48}},
                                {{4, 0x48}, {4, 0x58}, {3, 0x9A}},
                                {{3, 0xDA}, {4, 0x48}, {4, 0x08}},
                                {{4, 0x08}}},
                      PulseCase{"Alg3_27256",
                                4,
                                0x0100,
                                {{4, 0xC8}},
                                {{4, 0xC8}, {4, 0xD8}, {4, 0x58}},
                                {{4, 0xD8}, {4, 0xC8}, {4, 0x88}},
                                {{4, 0x88}}},
                      PulseCase{"Alg4_27512",
                                5,
                                0xFF00,
                                {},
                                {{4, 0x80}, {4, 0x98}, {4, 0x18}},
                                {{4, 0x98}, {4, 0x80}, {4, 0x00}},
                                {{4, 0x80}}},
                      // U is 2 at 0x2FFFF and 3 at 0x30000; before the first address only controlBase counts
                      PulseCase{"Alg5_27020",
                                7,
                                0x2FFFF,
                                {{4, 0x4C}},
                                {{4, 0x4E}, {4, 0x5E}, {4, 0x5A}},
                                {{4, 0x5E}, {4, 0x4E}, {4, 0x0E}},
                                {{4, 0x0E}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Gang adapter with sockets 1 and 3 (S = 0xFA): both read back at once.
class GangAlgorithm : public ProgramTrace, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(GangAlgorithm, PulsesTheSelectedSocketsTogetherAndChecksThemOneByOne) {
  const PulseCase& c = GetParam();
  SetAdapter(test::Adapter::Gang);
  UseType(c.kind);
  settings.socketMask = 0x05;
  const KindPorts& g = kKindPorts[c.kind];
  const std::uint32_t a0 = c.start, a1 = c.start + 1;
  SetRange(static_cast<std::int32_t>(a0), static_cast<std::int32_t>(a1));
  WriteBufferByte(0, 0x5A);
  chip.low[Lo(a0)] = 0x5A;

  const int ahs = g.addressHighSet, cb = g.controlBase;
  const Lines sockets = {Out(6, 0xFE), Wait(1), In(1, 0x5A), Out(6, 0xFB), Wait(1), In(1, 0x5A)};
  Lines want = CheckPass(g, a0, 0xFE);
  const Lines checkSocket3 = CheckPass(g, a0, 0xFB);
  want.insert(want.end(), checkSocket3.begin(), checkSocket3.end());
  AddAll(want, {Out(5, g.powerProgram), Out(6, 0xFF), Out(4, U(a0) + cb + 0xE0), Wait(5000)});
  AddAll(want, {Out(3, Hi(a0) | ahs), Out(2, Lo(a0)), Wait(1000), Out(6, 0xFF)});
  Add(want, c.before);
  AddAll(want, {Out(3, Hi(a0) | ahs), Out(2, Lo(a0)), Out(0, 0x5A)});
  Add(want, c.on);
  want.push_back(Wait(10));
  Add(want, c.off);
  want.insert(want.end(), sockets.begin(), sockets.end());  // GangCheck
  want.push_back(Out(6, 0xFF));
  Add(want, c.on);
  want.push_back(Wait(30));
  Add(want, c.off);
  want.insert(want.end(), sockets.begin(), sockets.end());  // GangDropFailed
  Add(want, c.after);
  AddAll(want, {Out(3, Hi(a1) | ahs), Out(2, Lo(a1))});
  AddAll(want, {Out(6, 0xFF), Out(4, U(a0) + cb + 0xE0), Out(5, g.powerIdle), Wait(1000)});
  for (int enable : {0xFE, 0xFB}) {
    const Lines verify = ReadPass(g, a0, enable);
    want.insert(want.end(), verify.begin(), verify.end());
  }
  want.insert(want.end(), kReset.begin(), kReset.end());

  const EpromOperationResult result = RunConsoleProgram(log);
  EXPECT_EQ(Trace(), want);
  EXPECT_EQ(result.passedSockets, 0x05);
  EXPECT_EQ(log.sockets[3].message, "Eprom fertig programmiert");
  EXPECT_EQ(log.sockets[2].message, "");
}

INSTANTIATE_TEST_SUITE_P(Tables, GangAlgorithm,
                         ::testing::Values(PulseCase{"Alg1_2716",
                                                     0,
                                                     0x000,
                                                     {{6, 0x00}, {4, 0x60}},
                                                     {{4, 0x60}, {6, 0x00}, {4, 0x68}, {4, 0x78}, {6, 0xFA}},
                                                     {{6, 0x00}, {4, 0x78}, {4, 0x68}, {4, 0x60}, {6, 0xFF}, {4, 0x20}},
                                                     {{6, 0xFF}, {4, 0x60}}},
                                           PulseCase{"Alg2_27128",
                                                     3,
                                                     0x3F00,
                                                     {{4, 0x68}},
                                                     {{4, 0x68}, {4, 0x78}, {6, 0xFA}, {3, 0xBF}},
                                                     {{3, 0xFF}, {6, 0xFF}, {4, 0x68}, {4, 0x28}},
                                                     {{6, 0xFF}}},
                                           PulseCase{"Alg3_27256",
                                                     4,
                                                     0x0000,
                                                     {{4, 0x68}},
                                                     {{4, 0x68}, {4, 0x78}, {6, 0xFA}},
                                                     {{6, 0xFF}, {4, 0x78}, {4, 0x68}, {4, 0x60}, {4, 0x20}},
                                                     {{6, 0xFF}, {4, 0x60}}},
                                           PulseCase{"Alg4_2732",
                                                     1,
                                                     0x0000,
                                                     {},
                                                     {{4, 0x28}, {4, 0x38}, {6, 0xFA}},
                                                     {{6, 0xFF}, {4, 0x28}, {4, 0x20}},
                                                     {{6, 0xFF}, {4, 0x60}}},
                                           PulseCase{"Alg5_27020",
                                                     7,
                                                     0x1FFFF,
                                                     {},
                                                     {{4, 0x6D}, {4, 0x7D}, {6, 0xFA}, {4, 0x79}},
                                                     {{4, 0x7D}, {6, 0xFF}, {4, 0x6D}, {4, 0x2D}, {4, 0x25}},
                                                     {{6, 0xFF}, {4, 0x60}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Algorithm 6 on the 16-bit adapter: the word 0x12FF is programmed (low byte
// on base+0, high byte on base+6), the word 0xFFFF after it is skipped.
TEST_F(ProgramTrace, Algorithm6ProgramsWordsOnTheWideAdapter) {
  SetAdapter(test::Adapter::Wide16);
  UseType(8);
  SetRange(0, 1);
  WriteBufferWord(0, 0x12FF);
  chip.low[0] = 0xFF;
  chip.high[0] = 0x12;

  Lines want = {// the check: power up for reading, the read pass in the word form, the reset
                Out(5, 0x40), Out(4, 0xC2), Wait(500), Out(3, 0), Out(2, 0), Wait(1000), Out(4, 0x42), Out(4, 0x02),
                Wait(1000), Out(3, 0), Out(2, 0), Out(4, 0x02), In(1, 0xFF), In(7, 0x12), Out(3, 0), Out(2, 1),
                Out(4, 0x02), In(1, 0xFF), In(7, 0xFF), Out(4, 0), Out(2, 0), Out(3, 0), Out(5, 0),
                // programming
                Out(5, 0x4C), Out(6, 0xFF), Out(4, 0xC2), Wait(5000), Out(3, 0), Out(2, 0), Wait(1000), Out(4, 0x4A),
                Out(3, 0), Out(2, 0), Out(0, 0xFF), Out(6, 0x12),
                // pulse, read-back of both bytes, over-programming pulse, final check
                Out(4, 0x4A), Out(4, 0x7A), Out(4, 0x78), Wait(10), Out(4, 0x7A), Out(4, 0x4A), Out(4, 0x0A), Wait(1),
                In(1, 0xFF), In(7, 0x12), Out(4, 0x4A), Out(4, 0x7A), Out(4, 0x78), Wait(30), Out(4, 0x7A),
                Out(4, 0x4A), Out(4, 0x0A), Wait(1), In(1, 0xFF), In(7, 0x12), Out(4, 0x4A),
                // the erased word
                Out(3, 0), Out(2, 1),
                // power down, verify in the word form
                Out(6, 0xFF), Out(4, 0xC2), Out(5, 0x40), Wait(1000), Out(3, 0), Out(2, 0), Wait(1000), Out(4, 0x42),
                Out(4, 0x02), Wait(1000), Out(3, 0), Out(2, 0), Out(4, 0x02), In(1, 0xFF), In(7, 0x12), Out(3, 0),
                Out(2, 1), Out(4, 0x02), In(1, 0xFF), In(7, 0xFF), Out(4, 0), Out(2, 0), Out(3, 0), Out(5, 0)};
  RunConsoleProgram(log);
  EXPECT_EQ(Trace(), want);
  EXPECT_EQ(log.sockets[1].message, "Eprom fertig programmiert");
}

// A chip that holds 0x00 where the image needs 0x5A cannot take it: the
// question gets the first such location of each used socket; "Nein" leaves
// the card after the check pass, "Ja" programs as if nothing had been asked.
TEST_F(ProgramTrace, AConflictIsAskedAboutBeforeTheFirstPulse) {
  const KindPorts& g = kKindPorts[4];
  for (const bool gang : {false, true}) {
    for (const bool anyway : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "gang " << gang << " anyway " << anyway);
      bus.Clear();
      log = {};
      SetAdapter(gang ? test::Adapter::Gang : test::Adapter::Standard);
      UseType(4);
      settings.socketMask = 0x05;
      SetRange(0x100, 0x101);
      WriteBufferByte(0, 0x5A);
      chip.low[0] = 0x00;
      std::vector<ImageFit> asked;
      const EpromOperationResult result =
          RunCheckedProgram(ConsoleEpromJob(EpromOperation::Program), dataBuffer, log, [&](const ImageFit& fit) {
            asked.push_back(fit);
            return anyway;
          });
      ASSERT_EQ(asked.size(), 1u);
      const std::vector<int> sockets = gang ? std::vector<int>{1, 3} : std::vector<int>{1};
      ASSERT_EQ(asked[0].sockets.size(), sockets.size());
      for (std::size_t i = 0; i < sockets.size(); ++i) {
        const SocketFit& socket = asked[0].sockets[i];
        EXPECT_EQ(socket.socket, sockets[i]);
        ASSERT_EQ(socket.conflicts.first.size(), 1u);
        EXPECT_EQ(socket.conflicts.first[0].chipAddress, 0x100u);
        EXPECT_EQ(socket.conflicts.first[0].chip, 0x00);
        EXPECT_EQ(socket.conflicts.first[0].wanted, 0x5A);
      }
      Lines check;
      for (int enable : gang ? std::vector<int>{0xFE, 0xFB} : std::vector<int>{0}) {
        Lines pass = CheckPass(g, 0x100, enable);
        // the chip answers 0x00 where the pass above reads 0x5A
        std::replace(pass.begin(), pass.end(), In(1, 0x5A), In(1, 0x00));
        check.insert(check.end(), pass.begin(), pass.end());
      }
      const Lines trace = Trace();
      ASSERT_GE(trace.size(), check.size());
      EXPECT_EQ(Lines(trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(check.size())), check);
      EXPECT_TRUE(result.ran);
      if (anyway) {
        EXPECT_EQ(trace[check.size()], Out(5, g.powerProgram));
        EXPECT_EQ(log.sockets[1].message, "Programmierung fehlerhaft!");
      } else {
        EXPECT_EQ(trace.size(), check.size()) << "nothing after the check";
        EXPECT_EQ(result.passedSockets | result.failedSockets, 0);
        EXPECT_EQ(log.sockets[1].message, "");
        EXPECT_EQ(log.sockets[1].progress, 0);
        EXPECT_EQ(log.status, "");
      }
    }
  }
}

// Esc during the check ends the job as aborted before any programming pulse.
TEST_F(ProgramTrace, AnAbortDuringTheCheckProgramsNothing) {
  SetAdapter(test::Adapter::Standard);
  UseType(4);  // the whole 27256, 1024 locations a poll
  log.abortAtPoll = 2;
  const EpromOperationResult result = RunConsoleProgram(log);
  EXPECT_TRUE(result.aborted);
  EXPECT_EQ(log.status, "     Abbruch!");
  for (const auto& line : Trace()) EXPECT_NE(line, Out(5, kKindPorts[4].powerProgram)) << "no programming supply";
  const Lines trace = Trace();
  EXPECT_EQ(Lines(trace.end() - 4, trace.end()), kReset);
}

// The 27C256 at 21 V with 6 V supply: 0x28 + 2 + 0x80 while programming,
// 0x20 for reading; base+5 ends at 0.
TEST_F(ProgramTrace, VoltageCodesAddToThePowerValue) {
  SetAdapter(test::Adapter::Standard);
  UseType(4, 10, 25, 3, 1, 1);
  SetRange(0, 0);
  RunConsoleOperation({EpromOperation::Program}, log);
  std::vector<int> power;
  for (const auto& e : bus.events())
    if (e.kind == platform::PortEvent::Kind::Out && e.port == 0x285) power.push_back(e.value);
  EXPECT_EQ(power, (std::vector<int>{0xAA, 0x20, 0x00}));
}

// The pulse train of a one-location range: after the data byte, before the
// after value (0x88) that precedes power down.
Lines PulseSection(const Lines& trace) {
  auto first = std::find(trace.begin(), trace.end(), Out(0, 0x5A));
  auto powerDown = std::find(first, trace.end(), Out(6, 0xFF));
  EXPECT_EQ(*(powerDown - 1), Out(4, 0x88));
  return Lines(first + 1, powerDown - 1);
}

struct TrainCase {
  const char* name;
  int progTime, maxCycles, factor;
  int wrongReads;  // read-backs that still show the erased byte
  Lines want;
};

class PulseTrain : public ProgramTrace, public ::testing::WithParamInterface<TrainCase> {};

TEST_P(PulseTrain, FollowsPulseCountLimitAndOverprogrammingRules) {
  const TrainCase& c = GetParam();
  SetAdapter(test::Adapter::Standard);
  UseType(4, c.progTime, c.maxCycles, c.factor);
  SetRange(0, 0);
  WriteBufferByte(0, 0x5A);
  chip.low[0] = 0x5A;
  chip.failReads = c.wrongReads;
  RunConsoleOperation({EpromOperation::Program}, log);
  EXPECT_EQ(PulseSection(Trace()), c.want);
}

const Lines kOn = {Out(4, 0xC8), Out(4, 0xD8), Out(4, 0x58)};
const Lines kOff = {Out(4, 0xD8), Out(4, 0xC8), Out(4, 0x88)};
Lines Pulse(int wait, std::initializer_list<std::string> then) {
  Lines lines = kOn;
  lines.push_back(Wait(wait));
  lines.insert(lines.end(), kOff.begin(), kOff.end());
  lines.insert(lines.end(), then);
  return lines;
}
Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PulseTrain,
    ::testing::Values(
        // takes the byte after the 4th pulse: over-programming 4 x 30 = 120
        TrainCase{"FourthPulse", 10, 25, 3, 3,
                  Join({Pulse(10, {Wait(1), In(1, 0xFF)}), Pulse(10, {Wait(1), In(1, 0xFF)}),
                        Pulse(10, {Wait(1), In(1, 0xFF)}), Pulse(10, {Wait(1), In(1, 0x5A)}),
                        Pulse(120, {Wait(1), In(1, 0x5A)})})},
        // N = 1: one pulse without read-back, over-programming of 1 x O
        TrainCase{"LimitOne", 10, 1, 3, 0, Join({Pulse(10, {Wait(1)}), Pulse(30, {Wait(1), In(1, 0x5A)})})},
        // factor 0: no over-programming pulse, the final check follows
        TrainCase{"FactorZero", 10, 25, 0, 0, Join({Pulse(10, {Wait(1), In(1, 0x5A)}), {In(1, 0x5A)}})},
        // O = 33000 is negative as a signed 16-bit number: no over-programming pulse
        TrainCase{"NegativeUnit", 1000, 25, 33, 0, Join({Pulse(1000, {Wait(1), In(1, 0x5A)}), {In(1, 0x5A)}})},
        // the limit ends the train although the byte never read back inside it
        TrainCase{"LimitReached", 10, 2, 1, 5,
                  Join({Pulse(10, {Wait(1), In(1, 0xFF)}), Pulse(10, {Wait(1)}), Pulse(20, {Wait(1), In(1, 0xFF)})})},
        // n x O cut to 16 bits: 3 x 30000 = 90000 -> 24464
        TrainCase{"WaitCutTo16Bits", 1000, 3, 30, 2,
                  Join({Pulse(1000, {Wait(1), In(1, 0xFF)}), Pulse(1000, {Wait(1), In(1, 0xFF)}),
                        Pulse(1000, {Wait(1)}), Pulse(24464, {Wait(1), In(1, 0x5A)})})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vk
