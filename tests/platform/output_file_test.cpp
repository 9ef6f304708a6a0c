#include "platform/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>

#include "platform/replacing_file.h"
#include "platform/save_target.h"
#include "support/temp_dir.h"

namespace vk::platform {
namespace {

namespace fs = std::filesystem;

// What lies under a name afterwards, without following a link.
char EntryType(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return '-';
  if (S_ISLNK(st.st_mode)) return 'l';
  if (S_ISREG(st.st_mode)) return 'f';
  if (S_ISDIR(st.st_mode)) return 'd';
  if (S_ISFIFO(st.st_mode)) return 'p';
  if (S_ISCHR(st.st_mode)) return 'c';
  return '?';
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

struct Target {
  const char* what;
  // Makes the name "out" in dir; returns "" or why it cannot be made here.
  std::function<std::string(const test::TempDir&)> make;
  SaveTargetKind kind;
  const char* finalName;  // relative to dir: the file the bytes must end in, "" when none
  char typeAfter;         // EntryType of "out" afterwards
  int error;              // WriteWholeOutput's result
};

std::string Link(const test::TempDir& dir, const std::string& to, const std::string& name) {
  return ::symlink(to.c_str(), (dir / name).c_str()) == 0 ? "" : "symlink failed";
}

const Target kTargets[] = {
    {"absent", [](const test::TempDir&) { return std::string(); }, SaveTargetKind::Absent, "out", 'f', 0},
    {"ordinary file",
     [](const test::TempDir& dir) {
       dir.Write("out", "old contents");
       return ::chmod((dir / "out").c_str(), 0640) == 0 ? "" : "chmod failed";
     },
     SaveTargetKind::Ordinary, "out", 'f', 0},
    {"link to an ordinary file",
     [](const test::TempDir& dir) {
       dir.MakeDir("real");
       dir.Write("real/image.bin", "old");
       return Link(dir, "real/image.bin", "out");
     },
     SaveTargetKind::Ordinary, "real/image.bin", 'l', 0},
    {"dangling link", [](const test::TempDir& dir) { return Link(dir, "made.bin", "out"); }, SaveTargetKind::Absent,
     "made.bin", 'l', 0},
    {"chain of links ending in nothing",
     [](const test::TempDir& dir) {
       dir.MakeDir("a");
       const std::string first = Link(dir, "a/second", "out");
       return first.empty() ? Link(dir, "end.bin", "a/second") : first;  // relative to a/
     },
     SaveTargetKind::Absent, "a/end.bin", 'l', 0},
    {"chain of links to a file",
     [](const test::TempDir& dir) {
       dir.Write("end.bin", "old");
       const std::string first = Link(dir, dir / "middle", "out");
       return first.empty() ? Link(dir, "end.bin", "middle") : first;
     },
     SaveTargetKind::Ordinary, "end.bin", 'l', 0},
    {"loop of links",
     [](const test::TempDir& dir) {
       const std::string first = Link(dir, "back", "out");
       return first.empty() ? Link(dir, "out", "back") : first;
     },
     SaveTargetKind::Unusable, "", 'l', ELOOP},
    {"directory", [](const test::TempDir& dir) { return dir.MakeDir("out").empty() ? "mkdir failed" : ""; },
     SaveTargetKind::Directory, "", 'd', EISDIR},
    {"FIFO without a reader",
     [](const test::TempDir& dir) { return ::mkfifo((dir / "out").c_str(), 0600) == 0 ? "" : "mkfifo failed"; },
     SaveTargetKind::Stream, "", 'p', ENXIO},
    {"character device",
     [](const test::TempDir& dir) {
       // The null device under a name of the test's own.
       return ::mknod((dir / "out").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? "" : "mknod needs root";
     },
     SaveTargetKind::Stream, "", 'c', 0},
};

TEST(SaveTargets, EachKindOfNameIsReplacedWrittenIntoOrLeftAlone) {
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.what);
    test::TempDir dir;
    const std::string why = t.make(dir);
    if (!why.empty()) {
      std::cout << "[  SKIPPED ] " << t.what << ": " << why << "\n";
      continue;
    }
    const std::string out = dir / "out";
    const SaveTarget target = ResolveSaveTarget(out);
    EXPECT_EQ(target.kind, t.kind);
    const mode_t modeBefore = ModeOf(out);

    // The replacing writer never takes what it may not replace.
    ReplacingFile replacing;
    EXPECT_EQ(replacing.Open(out), Replaceable(t.kind));
    replacing.Abandon();

    EXPECT_EQ(WriteWholeOutput(out, "new"), t.error);
    EXPECT_EQ(EntryType(out), t.typeAfter);
    if (*t.finalName != '\0') {
      EXPECT_EQ(dir.Read(t.finalName), "new");
      if (t.kind == SaveTargetKind::Ordinary) {
        EXPECT_EQ(ModeOf(dir / t.finalName), modeBefore);
      }
    }
    if (t.kind == SaveTargetKind::Stream) {
      EXPECT_EQ(ModeOf(out), modeBefore);
    }
    // No temporary file stays behind anywhere.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string().find(".XXXX"), std::string::npos);
  }
}

TEST(SaveTargets, AFifoWithAReaderGetsTheBytes) {
  test::TempDir dir;
  const std::string fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(WriteWholeOutput(fifo, ":00000001FF\n"), 0);
  char got[32] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 12);
  EXPECT_STREQ(got, ":00000001FF\n");
  ::close(reader);
  EXPECT_EQ(EntryType(fifo), 'p');
}

TEST(SaveTargets, ADeviceThatRefusesTheBytesIsAFailedSave) {
  // /dev/full takes the open and fails every write, as a full disk does.
  EXPECT_EQ(ResolveSaveTarget("/dev/full").kind, SaveTargetKind::Stream);
  EXPECT_EQ(WriteWholeOutput("/dev/full", "bytes"), ENOSPC);
  EXPECT_EQ(EntryType("/dev/full"), 'c');
}

}  // namespace
}  // namespace vk::platform
