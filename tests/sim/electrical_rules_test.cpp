// The electrical checks on the card model alone: for each rule a hand-written
// access sequence that breaks it once and one that keeps it, then how a break
// is recorded (once per place, with its access) and how it reaches a trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "card_fixture.h"
#include "platform/port_bus.h"
#include "sim/electrical_log.h"
#include "support/temp_dir.h"

namespace vk::sim {
namespace {

constexpr int W = -1;  // a step that waits v units of 100 us
struct Step {
  int k, v;
};
using Sequence = std::vector<Step>;

// A 27C256 (VPP on pin 1 through the A15 line, 12.5 V) powered for
// programming, at address 0x0123 with 0x5A in the data latch.
const Sequence kPowerUp = {{5, 0x28}, {4, 0xC0}, {W, 10}, {3, 0x81}, {2, 0x23}, {0, 0x5A}, {4, 0xC8}, {W, 1}};
// One 0.1 ms pulse as the quick algorithm gives it, the read-back and power down.
const Sequence kPulse = {{4, 0xD8}, {4, 0x58}, {W, 1}, {4, 0xD8}, {4, 0xC8}, {4, 0x88}, {W, 1}, {4, 0xC0}, {5, 0x20}};
const Sequence kReset = {{4, 0}, {2, 0}, {3, 0}, {5, 0}};
// A 27C256 pulse of width units with the data on the lines before and after
// it, and the read-back (OE low) that verifies the location.
Sequence Pulse27256(int width) { return {{4, 0xD8}, {4, 0x58}, {W, width}, {4, 0xD8}, {4, 0xC8}}; }
const Sequence kReadBack = {{4, 0x88}, {W, 1}, {4, 0xC8}};

// A 2764 (21 V on pin 1 through the A15 line, PGM on the A14 line), the
// data latch 0x5A driven, at 0x0123 with PGM high.
const Sequence kPowerUp2764 = {{5, 0x2A}, {4, 0x40}, {W, 10}, {3, 0xC1}, {2, 0x23}, {0, 0x5A}, {4, 0x58}, {W, 1}};
// count PGM pulses of width units, each read back (OE low).
Sequence Pulses2764(int count, int width = 10) {
  Sequence steps;
  for (int i = 0; i < count; ++i) {
    const Sequence one = {{3, 0x81}, {W, width}, {3, 0xC1}, {4, 0x48}, {4, 0x08}, {W, 1}, {4, 0x58}};
    steps.insert(steps.end(), one.begin(), one.end());
  }
  return steps;
}

// A 27C010 (32-pin supply, 12.5 V on its VPP pin, PGM on base+4 bit 2) at
// 0x0123 with 0x5A in the data latch, CE low, OE and PGM high.
const Sequence kPowerUp32 = {{5, 0x4C}, {4, 0x44}, {W, 10}, {3, 0x01}, {2, 0x23}, {0, 0x5A}, {4, 0x4C}, {W, 1}};
// A PGM pulse of width units and the read-back.
Sequence Pulse32(int width) {
  return {{4, 0x5C}, {4, 0x58}, {W, width}, {4, 0x5C}, {4, 0x4C}, {4, 0x0C}, {W, 1}, {4, 0x4C}};
}

Sequence Join(std::initializer_list<Sequence> parts) {
  Sequence all;
  for (const Sequence& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

void Play(test::PortDriver& driver, const Sequence& steps) {
  for (const Step& s : steps) {
    if (s.k == W)
      driver.Wait(static_cast<unsigned>(s.v));
    else
      driver.Out(s.k, static_cast<std::uint8_t>(s.v));
  }
}

// A break as the table writes it: "rule socketN at 0xADDRESS", with
// " accepted" when the adapter marks it so.
std::string Brief(const Violation& v) {
  char at[16];
  std::snprintf(at, sizeof at, "0x%05X", v.location);
  return std::string(RuleName(v.rule)) + " socket" + std::to_string(v.socket) + " at " + at +
         (v.accepted ? " accepted" : "");
}

struct RuleCase {
  const char* name;
  AdapterKind adapter;
  const char* chip;  // on the gang adapter in socket 1 alone
  Sequence steps;
  std::vector<std::string> breaks;  // every break the sequence makes, in order
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class ElectricalRules : public test::CardTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ElectricalRules, BreaksExactlyTheListedRules) {
  const RuleCase& c = GetParam();
  CardConfig config = CardConfig::For(c.adapter, FindChipKind(c.chip));
  for (std::size_t n = 1; n < config.sockets.size(); ++n) config.sockets[n].kind = nullptr;
  Build(config);
  Play(ports(), c.steps);
  std::vector<std::string> found;
  for (const Violation& v : card().electrical().kept()) found.push_back(Brief(v));
  EXPECT_EQ(found, c.breaks);
}

constexpr auto kStd = AdapterKind::Standard;
constexpr auto kGal = AdapterKind::Gal;
constexpr auto kGang = AdapterKind::Gang;

// A GAL16V8 (base+5 0x11, write enable 0x40 on base+3) in edit mode, row 0
// (address byte 0x01... row bits 0) with the strobe idle.
const Sequence kGalEdit = {{5, 0x11}, {3, 0x04}, {W, 2000}, {4, 0x08}, {W, 2000}, {2, 0x00}, {3, 0x44}, {W, 1}};
// A 10 ms write strobe of row 0 and the way out of edit mode.
const Sequence kGalWrite = {{3, 0x40}, {W, 100}, {3, 0x44}, {W, 1}, {4, 0x00}, {W, 500}, {2, 0}, {3, 0}, {5, 0}};

// A 2716 on the gang adapter (24-pin supply, 25 V on the A11 line), socket 1
// enabled, data 0x5A at 0x0000; the data strobe with the enables makes the
// pulse.
const Sequence kGangPowerUp = {{5, 0x13}, {6, 0x00}, {4, 0x60}, {W, 10}, {3, 0x00}, {2, 0x00}, {0, 0x5A}};
const Sequence kGangDown = {{6, 0xFF}, {4, 0x20}, {W, 1}, {4, 0x00}, {5, 0}};
// The frame of one 50 ms pulse with the selected sockets' enables (base+6).
Sequence GangPulse(std::uint8_t selected, int width = 500) {
  return {{4, 0x68}, {4, 0x78}, {6, selected}, {W, width}, {6, 0x00}, {4, 0x68}, {4, 0x60}};
}

INSTANTIATE_TEST_SUITE_P(
    Table, ElectricalRules,
    ::testing::Values(
        RuleCase{"KeepsAQuickPulse", kStd, "27C256", Join({kPowerUp, kPulse, kReset}), {}},
        RuleCase{"KeepsASinglePulse2716",
                 kStd,
                 "2716",
                 {{5, 0x13},
                  {4, 0x40},
                  {W, 10},
                  {3, 0x01},
                  {2, 0x23},
                  {0, 0x5A},
                  {4, 0x48},
                  {4, 0x58},
                  {4, 0xD8},
                  {W, 500},
                  {4, 0x58},
                  {4, 0x48},
                  {4, 0x08},
                  {W, 1},
                  {4, 0x40},
                  {5, 0x10},
                  {4, 0},
                  {5, 0}},
                 {}},
        // The programming voltage switched on with only its route set, and
        // the supply switched off under it.
        RuleCase{"SupplyOrderVppBeforeSupply",
                 kStd,
                 "27C256",
                 {{5, 0x08}, {4, 0xC8}, {4, 0xC0}, {5, 0}},
                 {"supply-order socket1 at 0x00000"}},
        RuleCase{"SupplyOrderSupplyOffFirst",
                 kStd,
                 "27C256",
                 Join({kPowerUp, {{5, 0x08}, {4, 0x00}, {5, 0}}}),
                 {"supply-order socket1 at 0x00123"}},
        // The 2716's power (24-pin supply, 25 V on the A11 line) with a
        // 27C256 in the socket: the voltage reaches its pin 23 unpowered
        // (the voltage on the A11 line reads as A11 high), a pin that is not
        // its VPP pin, at twice its rating: every rule is noted.
        RuleCase{"DisabledSocketWrongPackage",
                 kStd,
                 "27C256",
                 {{5, 0x13}, {4, 0x48}, {4, 0x40}, {5, 0}},
                 {"disabled-socket socket1 at 0x00800", "vpp-pin socket1 at 0x00800", "vpp-level socket1 at 0x00800"}},
        RuleCase{"VppPinAndLevelOnAPoweredChip",
                 kStd,
                 "27C64",
                 {{5, 0x23}, {4, 0xC8}, {4, 0xC0}, {5, 0}},
                 {"vpp-pin socket1 at 0x00800", "vpp-level socket1 at 0x00800"}},
        RuleCase{
            "VppPinOnOe", kStd, "27C256", {{5, 0x24}, {4, 0xC8}, {4, 0xC0}, {5, 0}}, {"vpp-pin socket1 at 0x00000"}},
        RuleCase{"VppLevel25VOnA12V5Part",
                 kStd,
                 "27C256",
                 {{5, 0x2B}, {4, 0xC8}, {4, 0xC0}, {5, 0}},
                 {"vpp-level socket1 at 0x00000"}},
        RuleCase{"VppLevel25VOnThe2716", kStd, "2716", {{5, 0x13}, {4, 0x48}, {4, 0x40}, {5, 0}}, {}},
        RuleCase{"VccLevel6VOnThe2716", kStd, "2716", {{5, 0x90}, {4, 0x40}, {5, 0}}, {"vcc-level socket1 at 0x00000"}},
        RuleCase{"VccLevel6VOnThe27C256", kStd, "27C256", {{5, 0xA8}, {4, 0xC0}, {5, 0}}, {}},
        // Read mode (CE and OE low) and then the data latch put on the lines.
        RuleCase{"ContentionInReadMode",
                 kStd,
                 "27C256",
                 {{5, 0x20}, {3, 0x81}, {2, 0x23}, {4, 0x00}, {4, 0x10}},
                 {"contention socket1 at 0x00123"}},
        RuleCase{"UnstableAddress",
                 kStd,
                 "27C256",
                 Join({kPowerUp, {{4, 0xD8}, {4, 0x58}, {2, 0x24}, {W, 1}, {4, 0xD8}, {4, 0xC0}, {5, 0x20}}}),
                 {"unstable-input socket1 at 0x00123"}},
        RuleCase{"UnstableData",
                 kStd,
                 "27C256",
                 Join({kPowerUp, {{4, 0xD8}, {4, 0x58}, {0, 0x5B}, {W, 1}, {4, 0xD8}, {4, 0xC0}, {5, 0x20}}}),
                 {"unstable-input socket1 at 0x00123"}},
        // CE low and the data put on the lines in one write.
        RuleCase{"SetupDataWithThePulse",
                 kStd,
                 "27C256",
                 Join({kPowerUp, {{4, 0x58}, {W, 1}, {4, 0xD8}, {4, 0xC0}, {5, 0x20}}}),
                 {"setup-hold socket1 at 0x00123"}},
        RuleCase{"PulseTooShort",
                 kStd,
                 "27C256",
                 Join({kPowerUp, {{4, 0xD8}, {4, 0x58}, {4, 0xD8}, {4, 0xC0}, {5, 0x20}}}),
                 {"pulse-length socket1 at 0x00123"}},
        // 10 ms where the algorithms give 0.1 or 1 ms.
        RuleCase{"PulseTooLong",
                 kStd,
                 "27C256",
                 Join({kPowerUp, {{4, 0xD8}, {4, 0x58}, {W, 100}, {4, 0xD8}, {4, 0xC0}, {5, 0x20}}}),
                 {"pulse-length socket1 at 0x00123"}},
        // 1 ms, the read-back, then 3 x 1 ms: the intelligent algorithm.
        RuleCase{"KeepsAnOverprogrammingPulseAfterTheReadBack",
                 kStd,
                 "27C256",
                 Join({kPowerUp, Pulse27256(10), kReadBack, Pulse27256(30), kReset}),
                 {}},
        RuleCase{"OverprogrammingWithoutReadBack",
                 kStd,
                 "27C256",
                 Join({kPowerUp, Pulse27256(10), Pulse27256(30), kReset}),
                 {"pulse-length socket1 at 0x00123"}},
        RuleCase{"OverprogrammingBeyondTheFactor",
                 kStd,
                 "27C256",
                 Join({kPowerUp, Pulse27256(10), kReadBack, Pulse27256(40), kReset}),
                 {"pulse-length socket1 at 0x00123"}},
        // The 21 V parts: at most 15 pulses of 1 ms, then up to 4 x their number.
        RuleCase{"Keeps2764OverprogrammingOfFourTimes",
                 kStd,
                 "2764",
                 Join({kPowerUp2764, Pulses2764(3), Pulses2764(1, 120), kReset}),
                 {}},
        RuleCase{"SixteenPulsesOnA2764",
                 kStd,
                 "2764",
                 Join({kPowerUp2764, Pulses2764(16), kReset}),
                 {"pulse-length socket1 at 0x00123"}},
        // The 27C010 takes 0.1 ms pulses only.
        RuleCase{"KeepsAQuickPulse27C010", kStd, "27C010", Join({kPowerUp32, Pulse32(1), kReset}), {}},
        RuleCase{"MillisecondPulseOnA27C010",
                 kStd,
                 "27C010",
                 Join({kPowerUp32, Pulse32(10), kReset}),
                 {"pulse-length socket1 at 0x00123"}},
        // OE low in the write that takes PGM low, the data on the lines: the
        // outputs are enabled (programming needs OE high) and drive against them.
        RuleCase{"ContentionWithPgmLowOnA27C010",
                 kStd,
                 "27C010",
                 Join({kPowerUp32, {{4, 0x5C}, {4, 0x18}, {W, 1}, {4, 0x5C}, {4, 0x4C}}, kReset}),
                 {"contention socket1 at 0x00123"}},
        // The gang 2716 frame: the data strobe starts and ends the pulse of
        // the selected socket, the enables give the one left out a pulse of
        // one access until they follow (accepted, it reaches no cell).
        RuleCase{"GangFrameOfTheSelectedSocket",
                 kGang,
                 "2716",
                 Join({kGangPowerUp, GangPulse(0xFE), kGangDown}),
                 {"setup-hold socket1 at 0x00000 accepted"}},
        RuleCase{"GangFrameOfASocketLeftOut",
                 kGang,
                 "2716",
                 Join({kGangPowerUp, GangPulse(0xFD), kGangDown}),
                 {"setup-hold socket1 at 0x00000 accepted", "pulse-length socket1 at 0x00000 accepted"}},
        // Made wrong: the voltage switched on in the write of the strobe, and
        // a socket left out enabled for 1 ms (after a right frame: the
        // accepted break at the place hides no other).
        RuleCase{"GangVoltageWithTheStrobe",
                 kGang,
                 "2716",
                 Join({kGangPowerUp, {{4, 0x78}, {6, 0xFE}, {W, 500}, {4, 0x60}}, kGangDown}),
                 {"setup-hold socket1 at 0x00000"}},
        RuleCase{"GangSocketLeftOutEnabledTooLong",
                 kGang,
                 "2716",
                 Join({kGangPowerUp,
                       GangPulse(0xFD),
                       {{4, 0x68}, {4, 0x78}, {W, 10}, {6, 0xFD}, {W, 500}, {4, 0x68}, {4, 0x60}},
                       kGangDown}),
                 {"setup-hold socket1 at 0x00000 accepted", "pulse-length socket1 at 0x00000 accepted",
                  "pulse-length socket1 at 0x00000"}},
        RuleCase{"GalKeepsAWrite", kGal, "GAL16V8", Join({kGalEdit, kGalWrite}), {}},
        RuleCase{"GalEditVoltageWithoutSupply",
                 kGal,
                 "GAL16V8",
                 {{4, 0x08}, {4, 0x00}},
                 {"supply-order socket1 at 0x00000"}},
        RuleCase{"GalOtherPackagePowered",
                 kGal,
                 "GAL16V8",
                 {{5, 0x2D}, {4, 0x08}, {4, 0x00}, {5, 0}},
                 {"disabled-socket socket1 at 0x00000"}},
        // 25 V where the GAL is rated for its edit voltage.
        RuleCase{"GalVppLevel25V",
                 kGal,
                 "GAL16V8",
                 {{5, 0x13}, {4, 0x08}, {4, 0x00}, {5, 0}},
                 {"vpp-level socket1 at 0x00000"}},
        RuleCase{"GalStrobeTooShort",
                 kGal,
                 "GAL16V8",
                 Join({kGalEdit, {{3, 0x40}, {W, 1}, {3, 0x44}, {4, 0x00}, {5, 0}}}),
                 {"pulse-length socket1 at 0x00000"}},
        // Row 0 to row 2 (base+2 bit 6) while the strobe is active.
        RuleCase{"GalRowMovesDuringTheStrobe",
                 kGal,
                 "GAL16V8",
                 Join({kGalEdit, {{3, 0x40}, {W, 50}, {2, 0x40}, {W, 50}, {3, 0x44}, {4, 0x00}, {5, 0}}}),
                 {"unstable-input socket1 at 0x00000"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A break that goes on is kept once per place; the access that caused it
// comes with it; a new place is a new break.
using ElectricalLogTest = test::CardTest;

TEST_F(ElectricalLogTest, ABreakIsKeptOncePerPlaceWithItsAccess) {
  Build(AdapterKind::Standard, "27C256");
  ports().Run({{5, 0x20}, {3, 0x81}, {2, 0x23}, {4, 0x00}, {4, 0x10}, {4, 0x00}, {4, 0x10}, {2, 0x24}});
  const std::vector<Violation>& all = card().electrical().kept();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].location, 0x0123u);
  EXPECT_EQ(all[0].port, 0x284);
  EXPECT_EQ(all[0].value, 0x10);
  EXPECT_EQ(all[1].location, 0x0124u);
  EXPECT_EQ(all[1].port, 0x282);
  EXPECT_EQ(all[1].value, 0x24);
}

// A trace over the card gives each break as a line after the access.
TEST_F(ElectricalLogTest, ATraceShowsTheBreakAfterItsAccess) {
  vk::test::TempDir dir;
  Build(AdapterKind::Standard, "27C256");
  {
    platform::TraceBus trace(card(), dir / "trace");
    ASSERT_TRUE(trace.ok());
    test::PortDriver driver(trace, clock_);
    Play(driver, Join({kPowerUp, {{4, 0xD8}, {4, 0x58}, {4, 0xD8}, {4, 0xC0}, {5, 0x20}}}));
  }
  const std::string text = dir.Read("trace");
  EXPECT_NE(text.find("out 0x284 0xD8\nviolation pulse-length socket1 at 0x00123 by out 0x284 0xD8 0 us\n"
                      "out 0x284 0xC0\n"),
            std::string::npos)
      << text;
}

// An accepted break says so in its trace line.
TEST_F(ElectricalLogTest, ATraceMarksAnAcceptedBreak) {
  vk::test::TempDir dir;
  CardConfig config = CardConfig::For(AdapterKind::Gang, FindChipKind("2716"));
  Build(config);
  {
    platform::TraceBus trace(card(), dir / "trace");
    ASSERT_TRUE(trace.ok());
    test::PortDriver driver(trace, clock_);
    Play(driver, Join({kGangPowerUp, GangPulse(0xFE), kGangDown}));
  }
  const std::string text = dir.Read("trace");
  EXPECT_NE(text.find("out 0x284 0x78\nviolation setup-hold socket1 at 0x00000 by out 0x284 0x78 accepted\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("violation pulse-length socket8 at 0x00000 by out 0x286 0xFE 0 us accepted\n"), std::string::npos)
      << text;
  EXPECT_EQ(card().electrical().reported(), 0u);
  EXPECT_GT(card().electrical().total(), 0u);
}

// A break at every address (data driven onto a chip that reads) is counted
// at each place but kept in full only for the first ones; a trace that takes
// its lines after each access still gets every one.
TEST_F(ElectricalLogTest, BreaksAtManyPlacesAreCountedAndTracedButKeptBounded) {
  vk::test::TempDir dir;
  Build(AdapterKind::Standard, "27C256");
  {
    platform::TraceBus trace(card(), dir / "trace");
    test::PortDriver driver(trace, clock_);
    Play(driver, {{5, 0x20}, {3, 0x80}, {4, 0x00}, {4, 0x10}});
    for (int a = 0; a < 200; ++a) driver.Out(2, static_cast<std::uint8_t>(a));
  }
  const ElectricalLog& log = card().electrical();
  EXPECT_EQ(log.places(1, Rule::Contention), 200u);
  EXPECT_EQ(log.total(), 200u);
  EXPECT_EQ(log.kept().size(), ElectricalLog::kKeptPerRule);
  EXPECT_EQ(log.latest().location, 199u);
  const std::string text = dir.Read("trace");
  std::size_t lines = 0;
  for (std::size_t at = text.find("violation contention"); at != std::string::npos;
       at = text.find("violation contention", at + 1))
    ++lines;
  EXPECT_EQ(lines, 200u);
  EXPECT_NE(text.find("violation contention socket1 at 0x000C7 by out 0x282 0xC7\n"), std::string::npos);
}

// Without a trace to take them, only the latest lines wait.
TEST(ElectricalLogAlone, UntakenLinesAreDroppedOldestFirst) {
  ElectricalLog log;
  log.SetAccess(0x284, 0x10);
  for (std::uint32_t a = 0; a < 100; ++a) log.Record(Rule::Contention, 2, a);
  log.Record(Rule::Contention, 2, 5);  // the same place again
  EXPECT_EQ(log.total(), 100u);
  char line[ElectricalLog::kLineMax];
  std::size_t n = log.TakeLine(line);
  EXPECT_EQ(std::string(line, n), "violation contention socket2 at 0x00024 by out 0x284 0x10");
  std::size_t more = 1;
  while (log.TakeLine(line) != 0) ++more;
  EXPECT_EQ(more, ElectricalLog::kPendingLines);
}

}  // namespace
}  // namespace vk::sim
