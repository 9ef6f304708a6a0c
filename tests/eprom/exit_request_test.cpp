// A termination signal in the middle of a location's pulse train: with a
// pulse limit of 0 a cell that never takes its value would get 65536 pulses
// under programming voltage; the operation stops within one pulse instead,
// ends as aborted and leaves the card reset. A read pass does not wait for its
// next progress step either: it stops at the next location.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "eprom/eprom_operations.h"
#include "eprom_fixture.h"
#include "platform/exit_guard.h"
#include "support/child_process.h"

namespace vk {
namespace {

// A chip that never programs (every read 0xFF) and raises SIGTERM at the
// 50th write to the control port, which carries the programming pulses, or
// instead at the 50th read of the data port.
class SignallingChip final : public platform::PortBus {
 public:
  void Out(std::uint16_t port, std::uint8_t) override {
    if (port == 0x284 && ++controlWrites == kSignalAt && !signalOnRead) std::raise(SIGTERM);
  }
  std::uint8_t In(std::uint16_t port) override {
    if (port == 0x281 && ++dataReads == kSignalAt && signalOnRead) std::raise(SIGTERM);
    return 0xFF;
  }
  static constexpr int kSignalAt = 50;
  bool signalOnRead = false;
  int controlWrites = 0;
  int dataReads = 0;
};

class ExitRequestTest : public test::EpromFixture {
 protected:
  ExitRequestTest() : test::EpromFixture(&chip) {}
  SignallingChip chip;
};

TEST_F(ExitRequestTest, PulseTrainStopsAtTheNextPulseAndTheCardIsReset) {
  SetAdapter(test::Adapter::Standard);
  UseType(4, 10, 0);  // 27256, pulse limit 0
  SetRange(0, 0);
  WriteBufferByte(0, 0x00);
  // The console's report answers a poll during an exit request with an abort;
  // this one aborts at its first poll, which only the signal brings about here.
  log.abortAtPoll = 1;

  const test::ChildOutcome outcome = test::RunInChild([&](int fd) {
    platform::InstallExitGuard();
    const EpromOperationResult result = RunConsoleOperation({EpromOperation::Program}, log);
    const std::string report = std::to_string(result.aborted) + " " + std::to_string(chip.controlWrites) + " " +
                               std::to_string(LastOut(4)) + std::to_string(LastOut(5));
    if (::write(fd, report.data(), report.size()) < 0) return 2;
    return 0;  // before the guard's grace ends
  });
  ASSERT_EQ(outcome.status, 0) << test::DescribeStatus(outcome.status);
  int aborted = 0, writes = 0;
  char resetValues[8] = {};
  ASSERT_EQ(std::sscanf(outcome.output.c_str(), "%d %d %7s", &aborted, &writes, resetValues), 3) << outcome.output;
  EXPECT_EQ(aborted, 1);
  // The pulse that was on ends, then the card is reset: a handful of writes, not 65536 pulses.
  EXPECT_LT(writes, SignallingChip::kSignalAt + 10);
  EXPECT_STREQ(resetValues, "00");
}

TEST_F(ExitRequestTest, ReadPassStopsAtTheNextLocationAndTheCardIsReset) {
  SetAdapter(test::Adapter::Standard);
  UseType(4);  // 27256: the first progress poll would come only after 1024 locations
  chip.signalOnRead = true;
  log.abortAtPoll = 1;

  const test::ChildOutcome outcome = test::RunInChild([&](int fd) {
    platform::InstallExitGuard();
    const EpromOperationResult result = RunConsoleOperation({EpromOperation::Read}, log);
    const std::string report = std::to_string(result.aborted) + " " + std::to_string(chip.dataReads) + " " +
                               std::to_string(LastOut(4)) + std::to_string(LastOut(5));
    if (::write(fd, report.data(), report.size()) < 0) return 2;
    return 0;
  });
  ASSERT_EQ(outcome.status, 0) << test::DescribeStatus(outcome.status);
  int aborted = 0, reads = 0;
  char resetValues[8] = {};
  ASSERT_EQ(std::sscanf(outcome.output.c_str(), "%d %d %7s", &aborted, &reads, resetValues), 3) << outcome.output;
  EXPECT_EQ(aborted, 1);
  EXPECT_EQ(reads, SignallingChip::kSignalAt) << outcome.output;
  EXPECT_STREQ(resetValues, "00");
}

}  // namespace
}  // namespace vk
