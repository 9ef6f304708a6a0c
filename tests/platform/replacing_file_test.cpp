/*
 * Checks a file writer that collects new contents apart from the target and puts them in its place
 * on Commit. The order is Open, Write, Commit; if a step fails or the object dies before the
 * commit, the old file stays as it was. The tests compare the target's contents and count the
 * directory entries, since a leftover temporary file would show up as an extra one. Links, FIFOs
 * and a missing directory cover targets that are not plain existing files.
 */
#include "platform/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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

TEST(ReplacingFile, ATargetInAMissingDirectoryFailsToOpen) {
  test::TempDir dir;
  ReplacingFile file;
  EXPECT_FALSE(file.Open(dir / "missing/x.bin"));
  // A commit after a failed open has to fail as well.
  EXPECT_FALSE(file.Commit());
}

}  // namespace
}  // namespace vk::platform
