#include "card/card_ports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <vector>

#include "platform/clock.h"
#include "platform/exit_guard.h"
#include "platform/speaker.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace vk {
namespace {

using platform::PortEvent;
using Kind = PortEvent::Kind;

class CardPortsTest : public testing::Test {
 protected:
  void SetUp() override { AttachCardBus(&bus); }
  void TearDown() override {
    AttachCardBus(nullptr);
    platform::UseClock(nullptr);
    platform::UseSpeaker(nullptr);
    cardPorts = {};
  }
  platform::RecordingBus bus;
};

TEST_F(CardPortsTest, ResetWritesFourZerosInItsOrderFromEachBase) {
  struct Case {
    std::uint16_t base;
    std::array<std::uint16_t, 8> ports;
  };
  const Case cases[] = {
      {0x280, {0x280, 0x281, 0x282, 0x283, 0x284, 0x285, 0x286, 0x287}},
      {0x2F0, {0x2F0, 0x2F1, 0x2F2, 0x2F3, 0x2F4, 0x2F5, 0x2F6, 0x2F7}},
      {0x2A3, {0x2A3, 0x2A4, 0x2A5, 0x2A6, 0x2A7, 0x2A8, 0x2A9, 0x2AA}},  // no alignment assumed
  };
  for (const Case& c : cases) {
    SetPortAddresses(c.base);
    EXPECT_EQ(cardPorts.port, c.ports);
    bus.Clear();
    ResetCard();
    const auto& p = c.ports;
    EXPECT_THAT(bus.events(), testing::ElementsAre(PortEvent{Kind::Out, p[4], 0}, PortEvent{Kind::Out, p[2], 0},
                                                   PortEvent{Kind::Out, p[3], 0}, PortEvent{Kind::Out, p[5], 0}));
    bus.Clear();
    ResetCardFromSignal();
    EXPECT_THAT(bus.events(), testing::ElementsAre(PortEvent{Kind::Out, p[4], 0}, PortEvent{Kind::Out, p[2], 0},
                                                   PortEvent{Kind::Out, p[3], 0}, PortEvent{Kind::Out, p[5], 0}));
  }
}

TEST_F(CardPortsTest, TheSignalResetWritesNothingBeforeThePortsAreKnown) {
  ResetCardFromSignal();
  EXPECT_TRUE(bus.events().empty());
}

TEST_F(CardPortsTest, DelayAdvancesTheVirtualClockExactlyAndTellsTheBus) {
  platform::VirtualClock clock;
  platform::UseClock(&clock);
  for (std::uint16_t n : {1, 10, 500, 65535}) {
    const std::uint64_t before = clock.NowNs();
    bus.Clear();
    Delay100us(n);
    EXPECT_EQ(clock.NowNs() - before, n * 100000ull) << n;
    EXPECT_THAT(bus.events(), testing::ElementsAre(PortEvent{Kind::Wait, 0, n}));
  }
  const std::uint64_t before = clock.NowNs();
  bus.Clear();
  Delay100us(0);
  EXPECT_EQ(clock.NowNs(), before);
  EXPECT_TRUE(bus.events().empty());
}

TEST_F(CardPortsTest, DelayOnTheRealClockIsNeverShorterThanAsked) {
  platform::RealClock clock;
  for (std::uint16_t n : {1, 1, 2, 10, 100}) {
    const std::uint64_t start = clock.NowNs();
    Delay100us(n);
    EXPECT_GE(clock.NowNs() - start, n * 100000ull) << n;
  }
}

// A bus that takes time when it is told of a wait (as a trace file's write
// does) and notes when it is readied for the access after the wait.
class SlowNotingBus final : public platform::PortBus {
 public:
  SlowNotingBus(platform::VirtualClock& clock, std::uint64_t noteNs) : clock_(clock), noteNs_(noteNs) {}
  void Out(std::uint16_t, std::uint8_t) override {}
  std::uint8_t In(std::uint16_t) override { return 0xFF; }
  void NoteWait(std::uint16_t) override { clock_.Advance(noteNs_); }
  void PrepareAccess() override { prepared.push_back(clock_.NowNs()); }
  std::vector<std::uint64_t> prepared;

 private:
  platform::VirtualClock& clock_;
  std::uint64_t noteNs_;
};

TEST_F(CardPortsTest, WhatTheBusDoesBeforeAWaitIsCountedInTheWait) {
  platform::VirtualClock clock;
  platform::UseClock(&clock);
  struct Case {
    std::uint16_t units;
    std::uint64_t noteNs;
    std::uint64_t waitedNs;  // from the call to the return
  };
  const Case cases[] = {
      {1, 0, 100'000},
      {1, 30'000, 100'000},  // the note's 30 us are part of the 100 us
      {1000, 5'000'000, 100'000'000},
      {1, 250'000, 250'000},  // a note longer than the wait: it ends at once after it
  };
  for (const Case& c : cases) {
    SlowNotingBus slow(clock, c.noteNs);
    AttachCardBus(&slow);
    const std::uint64_t start = clock.NowNs();
    Delay100us(c.units);
    EXPECT_EQ(clock.NowNs() - start, c.waitedNs) << c.units << " " << c.noteNs;
    // Readied once, before the wait ends (or at once when the note took it all).
    ASSERT_EQ(slow.prepared.size(), 1u);
    EXPECT_LE(slow.prepared[0] - start, std::max(c.waitedNs - 1000, c.noteNs));
  }
}

TEST_F(CardPortsTest, BeepIsOneToneOf500HzFor200ms) {
  platform::RecordingSpeaker speaker;
  platform::UseSpeaker(&speaker);
  Beep();
  EXPECT_THAT(speaker.tones, testing::ElementsAre(platform::RecordingSpeaker::ToneEvent{500, 200}));
}

// The whole way out of a crash: the guard's card action reaches the card
// through the trace, which a killed process leaves behind.
TEST(CardSafeOnCrash, TheFourResetWritesReachTheCardBeforeTheProcessDies) {
  test::TempDir dir;
  const std::string tracePath = dir / "trace.txt";
  auto outcome = test::RunInChild([&](int) {
    platform::NoCardBus slot;
    platform::TraceBus trace(slot, tracePath);
    AttachCardBus(&trace);
    SetPortAddresses(0x2A0);
    platform::SetCardSafeAction(ResetCardFromSignal);
    platform::InstallExitGuard();
    OutPort(5, 0x11);  // programming voltage on
    std::raise(SIGBUS);
    return 99;
  });
  EXPECT_TRUE(WIFSIGNALED(outcome.status) && WTERMSIG(outcome.status) == SIGBUS)
      << test::DescribeStatus(outcome.status);
  EXPECT_EQ(dir.Read("trace.txt"), "out 0x2A5 0x11\nout 0x2A4 0x00\nout 0x2A2 0x00\nout 0x2A3 0x00\nout 0x2A5 0x00\n");
}

}  // namespace
}  // namespace vk
