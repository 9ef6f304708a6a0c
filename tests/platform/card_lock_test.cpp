#include "platform/card_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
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

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What another user (or a process that wants root to hurt itself) may have put
// under the lock's name: refused with what is wrong, and the file it leads to
// neither written nor given other rights nor locked.
TEST(CardLock, APlantedFileIsRefusedAndWhatItLeadsToIsLeftAlone) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    bool needsRoot;
    std::function<bool(const std::string& lock, const std::string& victim)> plant;
    const char* problem;
  };
  const Case cases[] = {
      {"symbolic link", false,
       [](const std::string& lock, const std::string& victim) { return ::symlink(victim.c_str(), lock.c_str()) == 0; },
       "ist ein symbolischer Verweis"},
      {"dangling symbolic link", false,
       [](const std::string& lock, const std::string& victim) {
         return ::symlink((victim + ".new").c_str(), lock.c_str()) == 0;
       },
       "ist ein symbolischer Verweis"},
      {"hard link", false,
       [](const std::string& lock, const std::string& victim) { return ::link(victim.c_str(), lock.c_str()) == 0; },
       "hat 2 Namen (harte Verweise)"},
      {"another user's file", true,
       [](const std::string& lock, const std::string&) {
         std::ofstream(lock) << "4242\n";
         return ::chown(lock.c_str(), 4242, 4242) == 0 && ::chmod(lock.c_str(), 0666) == 0;
       },
       "gehört dem Benutzer 4242, nicht root oder dem eigenen"},
      {"FIFO", false, [](const std::string& lock, const std::string&) { return ::mkfifo(lock.c_str(), 0600) == 0; },
       "ist keine gewöhnliche Datei"},
      {"directory", false, [](const std::string& lock, const std::string&) { return ::mkdir(lock.c_str(), 0700) == 0; },
       "ist keine gewöhnliche Datei"},
  };
  std::string skipped;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && !root) {
      skipped += std::string(" ") + c.name;
      continue;
    }
    test::TempDir dir;
    const std::string victim = dir.Write("victim", "the victim's own text\n");
    ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
    const std::string lock = dir / "card.lock";
    ASSERT_TRUE(c.plant(lock, victim));
    struct stat before {};
    ASSERT_EQ(::lstat(lock.c_str(), &before), 0);
    for (const bool existing : {false, true}) {
      CardLock taker;
      EXPECT_EQ(existing ? taker.TakeExisting(lock, false) : taker.Take(lock, false), CardLock::Outcome::Refused);
      EXPECT_EQ(taker.problem(), c.problem);
      EXPECT_FALSE(taker.held());
    }
    EXPECT_EQ(Contents(victim), "the victim's own text\n");
    struct stat victimAfter {
    }, after{};
    ASSERT_EQ(::stat(victim.c_str(), &victimAfter), 0);
    EXPECT_EQ(victimAfter.st_mode & 07777, 0600u);
    ASSERT_EQ(::lstat(lock.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(::access((victim + ".new").c_str(), F_OK), -1) << "a link's target was made";
    // Nothing is left locked: the victim can be locked at once.
    const int fd = ::open(victim.c_str(), O_RDONLY);
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
  }
  if (!skipped.empty()) GTEST_SKIP() << "only as root:" << skipped;
}

// A lock file that root made (readable and writable by all) serves an
// ordinary user's program too, which locks it but leaves root's file as it is.
TEST(CardLock, RootsLockFileIsLockedButNotWrittenByAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "only as root (the test becomes another user)";
  test::TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const std::string lock = dir / "card.lock";
  {
    CardLock made;
    ASSERT_EQ(made.Take(lock, false), CardLock::Outcome::Taken);
  }
  const std::string rootsText = Contents(lock);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setresgid(4242, 4242, 4242) != 0 || ::setresuid(4242, 4242, 4242) != 0) ::_exit(2);
    CardLock user;
    ::_exit(user.Take(lock, false) == CardLock::Outcome::Taken ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Contents(lock), rootsText);
  struct stat st {};
  ASSERT_EQ(::stat(lock.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_mode & 07777, 0666u);
}

// One place for every user: /run/lock where there is one, whether or not
// this user may write it; /run only where there is none.
TEST(CardLock, TheRealCardsLockIsInOnePlaceForEveryUser) {
  EXPECT_NE(RealCardLockPath(0x2A0).find("veldraskonit-card-0x2A0.lock"), std::string::npos);
  EXPECT_NE(RealCardLockPath(0x2A0), RealCardLockPath(0x280));
  test::TempDir dir;
  ASSERT_EQ(::mkdir((dir / "lock").c_str(), 0555), 0);
  EXPECT_EQ(RealCardLockPath(0x280, dir / "lock", dir / "run"), dir / "lock/veldraskonit-card-0x280.lock");
  EXPECT_EQ(RealCardLockPath(0x280, dir / "none", dir / "run"), dir / "run/veldraskonit-card-0x280.lock");
}

}  // namespace
}  // namespace vk::platform
