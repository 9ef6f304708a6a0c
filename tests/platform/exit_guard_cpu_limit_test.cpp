#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/exit_guard.h"
#include "support/child_process.h"

namespace vk::platform {
namespace {

int cardFd = -1;
void CardSafe() {
  ssize_t ignored = ::write(cardFd, "C", 1);
  (void)ignored;
}

// A pass of busy waits that runs into the soft CPU-time limit: without the
// guard the process would end by SIGXCPU with the card as it was.
TEST(ExitGuardCpuLimit, TheCpuTimeLimitEndsAPassWithTheCardSafe) {
  auto outcome = test::RunInChild([](int fd) {
    cardFd = fd;
    SetCardSafeAction(CardSafe);
    InstallExitGuard();
    rlimit limit{};
    ::getrlimit(RLIMIT_CPU, &limit);
    limit.rlim_cur = 1;
    ::setrlimit(RLIMIT_CPU, &limit);
    RealClock().BusyWaitNs(30ull * 1000000000ull);
    return 99;
  });
  EXPECT_TRUE(WIFSIGNALED(outcome.status) && WTERMSIG(outcome.status) == SIGXCPU)
      << test::DescribeStatus(outcome.status);
  EXPECT_EQ(outcome.output, "C");
}

}  // namespace
}  // namespace vk::platform
