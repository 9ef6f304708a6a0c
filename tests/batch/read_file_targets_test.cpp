// Where "read --file" puts the chip's image: an ordinary file (or where there
// is none) is written beside and renamed, a device is written into, and a
// FIFO without a reader, a directory or a loop of links is an error that
// leaves the name as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "batch/batch_runner.h"
#include "support/save_targets.h"
#include "support/temp_dir.h"

namespace vk::test {
namespace {

TEST(ReadFileTargets, EachKindOfNameGetsTheImageOrAnErrorNamingIt) {
  for (const SaveTargetCase& t : SaveTargetCases()) {
    SCOPED_TRACE(t.what);
    TempDir dir;
    WriteCardConfig(dir, "socket1 = 27C256\n");
    TempDir targets;
    if (const std::string why = t.make(targets); !why.empty()) {
      std::cout << "[  SKIPPED ] " << t.what << ": " << why << "\n";
      continue;
    }
    const std::string out = targets / "out";
    const mode_t modeBefore = ModeOf(out);
    std::vector<std::string> entries = Entries(targets);
    const BatchRun run = RunBatch(
        dir, {"read", "--type", "27C256", "--sim", "card.cfg", "--end", "0xFF", "--file", out, "--format", "bin"});
    EXPECT_EQ(EntryType(out), t.typeAfter);
    const bool written = platform::Replaceable(t.kind) || t.typeAfter == 'c';
    EXPECT_EQ(run.exitCode, written ? 0 : 3) << run.err;
    if (!written) {
      EXPECT_NE(run.err.find(out + ": cannot be written"), std::string::npos) << run.err;
    }
    if (platform::Replaceable(t.kind)) {
      EXPECT_EQ(targets.Read(t.finalName), std::string(256, '\xFF'));  // the erased chip
      if (t.kind == platform::SaveTargetKind::Absent) {
        entries.push_back(t.finalName);
        std::sort(entries.begin(), entries.end());
      } else {
        EXPECT_EQ(ModeOf(targets / t.finalName), modeBefore);
      }
    } else {
      EXPECT_EQ(ModeOf(out), modeBefore);
    }
    EXPECT_EQ(Entries(targets), entries);
  }
}

}  // namespace
}  // namespace vk::test
