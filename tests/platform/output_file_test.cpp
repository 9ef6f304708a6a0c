#include "platform/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>

#include "platform/replacing_file.h"
#include "support/save_targets.h"

namespace vk::platform {
namespace {

// What WriteWholeOutput gives for each kind: written, or the errno. A FIFO
// that no one reads fails at once rather than wait.
int ExpectedError(const test::SaveTargetCase& t) {
  if (t.kind == SaveTargetKind::Directory) return EISDIR;
  if (t.kind == SaveTargetKind::Unusable) return ELOOP;
  return t.typeAfter == 'p' ? ENXIO : 0;
}

TEST(SaveTargets, EachKindOfNameIsReplacedWrittenIntoOrLeftAlone) {
  for (const test::SaveTargetCase& t : test::SaveTargetCases()) {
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
    const mode_t modeBefore = test::ModeOf(out);
    std::vector<std::string> entries = test::Entries(dir);

    // The replacing writer never takes what it may not replace.
    ReplacingFile replacing;
    EXPECT_EQ(replacing.Open(out), Replaceable(t.kind));
    replacing.Abandon();

    EXPECT_EQ(WriteWholeOutput(out, "new"), ExpectedError(t));
    EXPECT_EQ(test::EntryType(out), t.typeAfter);
    if (*t.finalName != '\0') {
      EXPECT_EQ(dir.Read(t.finalName), "new");
      if (t.kind == SaveTargetKind::Ordinary) {
        EXPECT_EQ(test::ModeOf(dir / t.finalName), modeBefore);
      } else {
        entries.push_back(t.finalName);
        std::sort(entries.begin(), entries.end());
      }
    } else {
      EXPECT_EQ(test::ModeOf(out), modeBefore);
    }
    EXPECT_EQ(test::Entries(dir), entries);  // no temporary file stays behind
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
  EXPECT_EQ(test::EntryType(fifo), 'p');
}

TEST(SaveTargets, ADeviceThatRefusesTheBytesIsAFailedSave) {
  // /dev/full takes the open and fails every write, as a full disk does.
  EXPECT_EQ(ResolveSaveTarget("/dev/full").kind, SaveTargetKind::Stream);
  EXPECT_EQ(WriteWholeOutput("/dev/full", "bytes"), ENOSPC);
  EXPECT_EQ(test::EntryType("/dev/full"), 'c');
}

}  // namespace
}  // namespace vk::platform
