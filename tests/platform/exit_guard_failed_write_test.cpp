/*
 * Checks that with the exit guard installed a write past the file-size limit or into a pipe
 * without a reader returns an error and the process lives on. Each case runs in a child, because
 * limits and signal handling belong to the whole process, and its exit code tells which step
 * failed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/exit_guard.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace vk::platform {
namespace {

// Without the guard, each of these writes ends the process by its signal.
TEST(ExitGuardFailedWrite, WritesThatWouldRaiseASignalFailInstead) {
  test::TempDir dir;
  const std::string path = dir / "image.bin";
  auto beyondTheLimit = test::RunInChild([&](int) {
    InstallExitGuard();
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered, which needs no privilege.
    limit.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return 2;
    const std::string block(1024, 'x');
    // These 1024 bytes just reach the limit, so the single byte after them is the first one
    // refused.
    if (::write(fd, block.data(), block.size()) != 1024) return 3;
    if (::write(fd, "y", 1) != -1 || errno != EFBIG) return 4;
    return 0;
  });
  EXPECT_TRUE(WIFEXITED(beyondTheLimit.status) && WEXITSTATUS(beyondTheLimit.status) == 0)
      << "file-size limit: " << test::DescribeStatus(beyondTheLimit.status);

  auto intoAPipeWithoutReader = test::RunInChild([](int) {
    InstallExitGuard();
    int ends[2];
    if (::pipe(ends) != 0) return 2;
    ::close(ends[0]);
    if (::write(ends[1], "y", 1) != -1 || errno != EPIPE) return 3;
    return 0;
  });
  EXPECT_TRUE(WIFEXITED(intoAPipeWithoutReader.status) && WEXITSTATUS(intoAPipeWithoutReader.status) == 0)
      << "pipe: " << test::DescribeStatus(intoAPipeWithoutReader.status);
}

}  // namespace
}  // namespace vk::platform
