#include "platform/card_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "support/temp_dir.h"

namespace vk::platform {
namespace {

// A child that has taken the lock and waits to be ended: the kernel must
// release the lock, whatever ends it. -1, and no child left behind, when it
// could not take the lock.
pid_t Holder(const std::string& path) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    CardLock lock;
    const char taken = lock.Take(path, false) == CardLock::Outcome::Taken ? 'y' : 'n';
    (void)!::write(fds[1], &taken, 1);
    for (;;) ::pause();
  }
  ::close(fds[1]);
  char taken = 0;
  const bool held = pid > 0 && ::read(fds[0], &taken, 1) == 1 && taken == 'y';
  ::close(fds[0]);
  if (pid > 0 && !held) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  return held ? pid : -1;
}

TEST(CardLock, ASecondTakerIsRefusedWithTheHoldersIdUntilTheHolderDies) {
  test::TempDir dir;
  const std::string path = dir / "card.lock";
  const pid_t holder = Holder(path);
  ASSERT_GT(holder, 0);

  CardLock second;
  EXPECT_EQ(second.Take(path, false), CardLock::Outcome::Busy);
  EXPECT_EQ(second.holder(), holder);
  EXPECT_FALSE(second.held());
  // A lock file that may only be read still shows the lock.
  EXPECT_EQ(second.TakeExisting(path, false), CardLock::Outcome::Busy);

  // A holder that may only read its lock file cannot write its id: the id an
  // earlier holder left (beyond any pid_max here) is not named as the holder.
  {
    const std::string stale = dir.Write("stale.lock", "999999999\n");
    CardLock readOnlyHolder;
    EXPECT_EQ(readOnlyHolder.TakeExisting(stale, false), CardLock::Outcome::Taken);
    CardLock other;
    EXPECT_EQ(other.TakeExisting(stale, false), CardLock::Outcome::Busy);
    EXPECT_EQ(other.holder(), 0);
  }

  // A crash leaves no stale lock.
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(second.Take(path, false), CardLock::Outcome::Taken);
  EXPECT_TRUE(second.held());
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u);  // the next operator's program can open it
}

// The id is written over what an earlier holder left: a longer old id (or
// other text) must not survive behind the new one.
TEST(CardLock, TheHoldersIdReplacesALongerOneLeftInTheFile) {
  test::TempDir dir;
  const std::string path = dir / "card.lock";
  {
    FILE* old = std::fopen(path.c_str(), "w");
    ASSERT_NE(old, nullptr);
    std::fputs("123456789012\nleft over\n", old);
    std::fclose(old);
  }
  CardLock lock;
  ASSERT_EQ(lock.Take(path, false), CardLock::Outcome::Taken);
  char text[64] = {};
  FILE* in = std::fopen(path.c_str(), "r");
  ASSERT_NE(in, nullptr);
  const std::size_t n = std::fread(text, 1, sizeof text - 1, in);
  std::fclose(in);
  EXPECT_EQ(std::string(text, n), std::to_string(::getpid()) + "\n");
}

TEST(CardLock, WaitingTakesTheLockOnceTheHolderEnds) {
  test::TempDir dir;
  const std::string path = dir / "card.lock";
  const pid_t holder = Holder(path);
  ASSERT_GT(holder, 0);
  // The holder is ended a little later, while the waiter waits.
  const pid_t ender = ::fork();
  if (ender == 0) {
    ::usleep(200 * 1000);
    ::kill(holder, SIGTERM);
    ::_exit(0);
  }
  CardLock waiter;
  EXPECT_EQ(waiter.Take(path, true), CardLock::Outcome::Taken);
  int status = 0;
  ::waitpid(holder, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);  // it had the lock until the end
  ::waitpid(ender, nullptr, 0);
}

TEST(CardLock, AMissingDirectoryFailsWithItsError) {
  CardLock lock;
  EXPECT_EQ(lock.Take("/nonexistent-dir-of-the-test/card.lock", false), CardLock::Outcome::Failed);
  EXPECT_EQ(lock.error(), ENOENT);
}

// A FIFO under the lock's name is no lock: refused, its rights unchanged.
TEST(CardLock, AFifoUnderTheNameIsRefusedAndLeftAlone) {
  vk::test::TempDir dir;
  const std::string path = dir / "card.lock";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  for (bool existing : {false, true}) {
    CardLock lock;
    EXPECT_EQ(existing ? lock.TakeExisting(path, false) : lock.Take(path, false), CardLock::Outcome::Failed);
    EXPECT_EQ(lock.error(), EEXIST);
  }
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(CardLock, TheRealCardsLockNamesItsBase) {
  EXPECT_NE(RealCardLockPath(0x2A0).find("veldraskonit-card-0x2A0.lock"), std::string::npos);
  EXPECT_NE(RealCardLockPath(0x2A0), RealCardLockPath(0x280));
}

}  // namespace
}  // namespace vk::platform
