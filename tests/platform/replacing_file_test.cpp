#include "platform/replacing_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace vk::platform {
namespace {

// Hidden names are counted too, so a temporary file with a leading dot would not escape the count;
// "." and ".." are not reported by the iterator.
int EntriesIn(const std::string& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

// Keeps the permission, set-id and sticky bits and masks out the file type. The zeroed struct
// makes a failed stat give mode 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(ReplacingFile, CommitReplacesTheContentsAndKeepsThePermissionBits) {
  test::TempDir dir;
  const std::string target = dir.Write("EPROM08B.TYP", "old contents");
  ::chmod(target.c_str(), 0640);
  ReplacingFile file;
  ASSERT_TRUE(file.Open(target));
  ASSERT_TRUE(file.Write("new", 3));
  EXPECT_EQ(dir.Read("EPROM08B.TYP"), "old contents");  // nothing visible before the commit
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(dir.Read("EPROM08B.TYP"), "new");
  EXPECT_EQ(ModeOf(target), 0640u);
  // The writer is still alive here, so the commit itself must have left no temporary file, not the
  // destructor.
  EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(ReplacingFile, AFailedWriteLeavesTheOldFileIntactAndNoTemporaryFile) {
  test::TempDir dir;
  const std::string target = dir.Write("image.bin", "good image");
  // The file-size limit makes the write fail in the middle, as a full disk would.
  auto outcome = test::RunInChild([&](int) {
    // Four bytes of the 100 fit under this limit. Going past it raises SIGXFSZ, which ends a
    // process by default; with the signal ignored the write returns an error instead. Limit and
    // signal setting belong to the whole process, hence the child.
    rlimit limit{4, 4};
    std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ReplacingFile file;
    if (!file.Open(target)) return 2;
    const std::string data(100, 'x');
    if (file.Write(data.data(), data.size())) return 3;
    if (file.Write("y", 1)) return 4;  // later writes do nothing either
    if (file.Commit()) return 5;
    return file.failed() ? 0 : 6;
  });
  EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << test::DescribeStatus(outcome.status);
  EXPECT_EQ(dir.Read("image.bin"), "good image");
  EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(ReplacingFile, AnUncommittedFileIsAbandonedAndANewTargetIsCreatedOnCommit) {
  test::TempDir dir;
  const std::string old = dir.Write("kept.bin", "kept");
  {
    // The inner block destroys the writer without a commit, which must drop the new contents and
    // the temporary file.
    ReplacingFile file;
    ASSERT_TRUE(file.Open(old));
    ASSERT_TRUE(file.Write("lost", 4));
  }
  EXPECT_EQ(dir.Read("kept.bin"), "kept");
  EXPECT_EQ(EntriesIn(dir.path()), 1);

  ReplacingFile fresh;
  ASSERT_TRUE(fresh.Open(dir / "new.bin"));
  ASSERT_TRUE(fresh.Write("abc", 3));
  ASSERT_TRUE(fresh.Commit());
  EXPECT_EQ(dir.Read("new.bin"), "abc");
  EXPECT_EQ(EntriesIn(dir.path()), 2);
}

TEST(ReplacingFile, ALinkStaysAndTheFileItNamesIsReplaced) {
  test::TempDir dir;
  dir.MakeDir("shared");
  const std::string real = dir.Write("shared/GAL.TYP", "old");
  const std::string link = dir / "GAL.TYP";
  ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
  ReplacingFile file;
  ASSERT_TRUE(file.Open(link));
  ASSERT_TRUE(file.Write("new", 3));
  ASSERT_TRUE(file.Commit());
  // Replacing the link itself would leave a regular file here and the old text in shared/GAL.TYP.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(dir.Read("shared/GAL.TYP"), "new");
  EXPECT_EQ(EntriesIn(dir.path() + "shared"), 1);
}

// What came under the name after the file was opened and is not an ordinary
// file (here a FIFO and a dangling link) is not renamed over; nothing is left beside it.
TEST(ReplacingFile, WhatCameUnderTheNameMeanwhileSurvivesTheCommit) {
  for (const bool fifo : {true, false}) {
    test::TempDir dir;
    const std::string target = dir / "image.bin";
    ReplacingFile file;
    // The target does not exist yet at this point, so Open has nothing to object to and the
    // obstacle is met at the commit.
    ASSERT_TRUE(file.Open(target));
    ASSERT_TRUE(file.Write("new", 3));
    if (fifo)
      ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    else
      std::filesystem::create_symlink(dir / "nowhere", target);
    EXPECT_FALSE(file.Commit());
    // Read straight after the commit, before the file system calls below can change errno.
    EXPECT_EQ(errno, EEXIST);
    // symlink_status looks at the link itself; following the dangling link would report that
    // nothing is there.
    const auto type = std::filesystem::symlink_status(target).type();
    EXPECT_EQ(type, fifo ? std::filesystem::file_type::fifo : std::filesystem::file_type::symlink);
    EXPECT_EQ(EntriesIn(dir.path()), 1);
  }
}

// Another writer exchanges a FIFO with the target, over and over, while
// files are saved to it: 400 tries (each a whole save). Every save either
// puts its file in place of an ordinary file or is refused; the FIFO is never
// removed and never replaced by a file. When the writer's exchange falls
// between a save's exchange and its swap back, the old file can come back
// under the temporary name: it is left there, not removed.
TEST(ReplacingFile, TheLastStepCannotBeRacedByAnExchangingWriter) {
  constexpr int kTries = 400;
  test::TempDir dir;
  const std::string target = dir.Write("image.bin", "old");
  const std::string fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct stat fifoBefore {};
  ASSERT_EQ(::lstat(fifo.c_str(), &fifoBefore), 0);
  const pid_t racer = ::fork();
  if (racer == 0) {
    for (;;) ::renameat2(AT_FDCWD, fifo.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE);
  }
  ASSERT_GT(racer, 0);
  int saved = 0;
  for (int i = 0; i < kTries; ++i) {
    ReplacingFile file;
    const std::string bytes = "new " + std::to_string(i);
    if (file.Open(target) && file.Write(bytes.data(), bytes.size()) && file.Commit()) ++saved;
  }
  ::kill(racer, SIGKILL);
  ::waitpid(racer, nullptr, 0);
  // The FIFO is under one of the two names; every other entry is an
  // ordinary file.
  int fifos = 0, files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    struct stat st {};
    ASSERT_EQ(::lstat(entry.path().c_str(), &st), 0);
    if (S_ISFIFO(st.st_mode)) {
      ++fifos;
      EXPECT_EQ(st.st_ino, fifoBefore.st_ino);
      EXPECT_TRUE(entry.path() == target || entry.path() == fifo) << entry.path();
    } else {
      EXPECT_TRUE(S_ISREG(st.st_mode)) << entry.path();
      ++files;
    }
  }
  EXPECT_EQ(fifos, 1);
  EXPECT_GE(files, 1);
  // Under so quick a writer most saves are refused; which ones is chance.
  RecordProperty("saved", saved);
  // With the writer gone, a save works again where an ordinary file is, and
  // is refused where the FIFO was left.
  struct stat last {};
  ASSERT_EQ(::lstat(target.c_str(), &last), 0);
  ReplacingFile calm;
  EXPECT_EQ(calm.Open(target) && calm.Write("calm", 4) && calm.Commit(), S_ISREG(last.st_mode));
}

// The names a directory can hold are savable whatever their length: the
// temporary name beside the file is cut to fit.
TEST(ReplacingFile, NamesUpToTheLongestAreSaved) {
  test::TempDir dir;
  for (const std::size_t length : {1u, 200u, 248u, 249u, 254u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name(length, 'n');
    for (const bool exists : {false, true}) {
      ReplacingFile file;
      ASSERT_TRUE(file.Open(dir / name)) << std::strerror(errno);
      ASSERT_TRUE(file.Write(exists ? "second" : "first", exists ? 6 : 5));
      ASSERT_TRUE(file.Commit()) << std::strerror(errno);
      EXPECT_EQ(dir.Read(name), exists ? "second" : "first");
    }
    EXPECT_EQ(::unlink((dir / name).c_str()), 0);
    EXPECT_EQ(EntriesIn(dir.path()), 0);
  }
  ReplacingFile tooLong;
  EXPECT_FALSE(tooLong.Open(dir / std::string(256, 'n')) && tooLong.Write("x", 1) && tooLong.Commit());
  EXPECT_EQ(EntriesIn(dir.path()), 0);
}

// As root: another user's file keeps its owner, group and mode when root
// saves over it; and where that user may write the file but not its
// directory, the file is written in place, keeping its inode.
TEST(ReplacingFile, OwnersAreKeptAndAnUnwritableDirectoryGetsTheFileWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "only as root (files of another user)";
  test::TempDir dir;
  const std::string owned = dir.Write("theirs.bin", "old");
  ASSERT_EQ(::chown(owned.c_str(), 4242, 4343), 0);
  ASSERT_EQ(::chmod(owned.c_str(), 0640), 0);
  {
    ReplacingFile file;
    ASSERT_TRUE(file.Open(owned));
    ASSERT_TRUE(file.Write("root's", 6));
    ASSERT_TRUE(file.Commit());
  }
  struct stat st {};
  ASSERT_EQ(::stat(owned.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4242u);
  EXPECT_EQ(st.st_gid, 4343u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Read("theirs.bin"), "root's");

  // A directory of root's that the user may not write, with the user's file in it.
  const std::string locked = dir.MakeDir("locked");
  const std::string inside = dir.Write("locked/image.bin", "a longer old image");
  const std::string roots = dir.Write("locked/roots.bin", "root's");
  ASSERT_EQ(::chown(inside.c_str(), 4242, 4242), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  struct stat before {};
  ASSERT_EQ(::stat(inside.c_str(), &before), 0);
  const test::ChildOutcome child = test::RunInChild([&](int) {
    if (::setresgid(4242, 4242, 4242) != 0 || ::setresuid(4242, 4242, 4242) != 0) return 2;
    ReplacingFile file;
    if (!file.Open(inside) || !file.inPlace()) return 3;
    if (!file.Write("new", 3) || !file.Commit()) return 4;
    // A file the user may not write either is refused, as before.
    ReplacingFile other;
    return other.Open(roots) ? 5 : 0;
  });
  EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << test::DescribeStatus(child.status);
  EXPECT_EQ(dir.Read("locked/image.bin"), "new");
  struct stat after {};
  ASSERT_EQ(::stat(inside.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(EntriesIn(locked), 2);
  EXPECT_EQ(dir.Read("locked/roots.bin"), "root's");
}

TEST(ReplacingFile, ATargetInAMissingDirectoryFailsToOpen) {
  test::TempDir dir;
  ReplacingFile file;
  EXPECT_FALSE(file.Open(dir / "missing/x.bin"));
  // A commit after a failed open has to fail as well.
  EXPECT_FALSE(file.Commit());
}

}  // namespace
}  // namespace vk::platform
