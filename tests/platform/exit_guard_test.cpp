/*
 * Ends child processes by crash signals, a real fault, termination signals and an overlong wait,
 * and checks which signal the parent sees and which actions ran. Guard sets up actions that each
 * write a letter into the child's pipe, so the output CST means that all three ran once and in
 * that order. A child that returns 99 has outlived the signal that should have ended it.
 */
#include "platform/exit_guard.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/clock.h"
#include "platform/speaker.h"
#include "support/child_process.h"

namespace vk::platform {
namespace {

// Each action leaves its letter in the pipe: C card safe, S speaker off,
// T terminal restored.
int actionFd = -1;
// A plain write may be called from a signal handler, and its byte is in the pipe even if the
// process dies right after.
void Put(char letter) {
  ssize_t ignored = ::write(actionFd, &letter, 1);
  (void)ignored;
}
void CardSafe() { Put('C'); }
void TerminalRestore() { Put('T'); }

class PipeSpeaker final : public Speaker {
 public:
  void Tone(unsigned, unsigned) override {}
  void Silence() override { Put('S'); }
};
PipeSpeaker pipeSpeaker;

// The actions are registered before the guard is installed, so a signal caught from then on finds
// them in place.
void Guard(int fd) {
  actionFd = fd;
  UseSpeaker(&pipeSpeaker);
  SetCardSafeAction(CardSafe);
  SetTerminalRestoreAction(TerminalRestore);
  InstallExitGuard();
}

void ExpectKilledBy(const test::ChildOutcome& outcome, int sig) {
  EXPECT_TRUE(WIFSIGNALED(outcome.status) && WTERMSIG(outcome.status) == sig)
      << "wanted signal " << sig << ", " << test::DescribeStatus(outcome.status);
}

TEST(ExitGuard, ACrashSignalRunsTheActionsInOrderThenEndsByThatSignal) {
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    auto outcome = test::RunInChild([sig](int fd) {
      Guard(fd);
      ::raise(sig);
      return 99;
    });
    ExpectKilledBy(outcome, sig);
    EXPECT_EQ(outcome.output, "CST") << "signal " << sig;
  }
}

TEST(ExitGuard, ARealFaultIsCaughtToo) {
  auto outcome = test::RunInChild([](int fd) {
    Guard(fd);
    // No access is allowed to this page, so the write below faults in the processor rather than
    // through raise; volatile keeps the store from being optimised away.
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char*>(page) = 1;
    return 99;
  });
  ExpectKilledBy(outcome, SIGSEGV);
  EXPECT_EQ(outcome.output, "CST");
}

TEST(ExitGuard, ATerminationSignalOnlyAsksTheLoopToEnd) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    auto outcome = test::RunInChild([sig](int fd) {
      Guard(fd);
      if (ExitRequestSignal() != 0) return 2;
      ::raise(sig);
      if (ExitRequestSignal() != sig) return 3;
      Put('L');  // the loop saw it and ends the ordinary way
      // The ordinary way out runs no emergency actions, so L stays the only letter.
      EndBySignal(sig);
    });
    ExpectKilledBy(outcome, sig);
    EXPECT_EQ(outcome.output, "L") << "signal " << sig;
  }
}

TEST(ExitGuard, ASecondTerminationSignalEndsAtOnceWithTheCardSafe) {
  auto outcome = test::RunInChild([](int fd) {
    Guard(fd);
    ::raise(SIGTERM);
    ::raise(SIGINT);
    return 99;
  });
  // The process ends by the second signal, not by the SIGTERM that made the request.
  ExpectKilledBy(outcome, SIGINT);
  EXPECT_EQ(outcome.output, "CST");
}

TEST(ExitGuard, ALoopThatDoesNotEndInTheGraceTimeIsEndedWithTheCardSafe) {
  auto outcome = test::RunInChild([](int fd) {
    Guard(fd);
    ::raise(SIGHUP);
    // A long card operation that never looks at the flag.
    RealClock().BusyWaitNs((kExitGraceSeconds + 10) * 1000000000ull);
    return 99;
  });
  ExpectKilledBy(outcome, SIGHUP);
  EXPECT_EQ(outcome.output, "CST");
}

TEST(ExitGuard, EachActionRunsOnceThoughSeveralWaysOutMeet) {
  auto outcome = test::RunInChild([](int fd) {
    Guard(fd);
    // This call already writes CST; the abort after it must add no letter.
    RunEmergencyActions();
    ::raise(SIGABRT);
    return 99;
  });
  ExpectKilledBy(outcome, SIGABRT);
  EXPECT_EQ(outcome.output, "CST");
}

}  // namespace
}  // namespace vk::platform
