/*
 * Checks the text-level path helpers, the wildcard directory search and the choice of mount roots,
 * largely through tables of inputs and expected results. Expansion, splitting and matching work on
 * plain strings, so their cases need no files, while the search runs over real entries in a
 * temporary directory. The mount test passes its table as text, so it does not depend on what is
 * mounted on the machine, and hands the parsed roots on to RootOf.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/directory_search.h"
#include "platform/file_system_roots.h"
#include "platform/path_expansion.h"
#include "support/temp_dir.h"

namespace vk::platform {
namespace {

TEST(ExpandPath, ResolvesDotsAndSlashesAsTextFromTheBase) {
  struct Case {
    const char* path;
    const char* base;
    const char* expanded;
  };
  // From /home/op, "../x/./A.BIN" loses op to the "..", gains x, skips the "." and ends as
  // /home/x/A.BIN. A path that is empty or ends in "/", "." or ".." names a directory, so its
  // result ends in "/".
  const Case cases[] = {
      {"A.BIN", "/home/op", "/home/op/A.BIN"},
      {"A.BIN", "/home/op/", "/home/op/A.BIN"},
      {"../x/./A.BIN", "/home/op", "/home/x/A.BIN"},
      {"/abs//dir/../A.BIN", "/ignored", "/abs/A.BIN"},
      {"../../../..", "/home/op", "/"},  // never above the root
      {"sub/", "/home", "/home/sub/"},   // a trailing "/" is kept
      {"sub/..", "/home", "/home/"},
      {".", "/home/op", "/home/op/"},
      {"", "/home/op", "/home/op/"},
      {"Mixed/Case.Hex", "/", "/Mixed/Case.Hex"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandPath(c.path, c.base), c.expanded) << c.path << " from " << c.base;
}

TEST(SplitPath, DirNameAndExtensionFromTheLastSlashAndDot) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
  };
  // The directory keeps its final slash and the extension its dot, so joining dir, name and ext
  // gives the path back unchanged.
  const Case cases[] = {
      {"/home/op/ROM.BIN", "/home/op/", "ROM", ".BIN"},
      {"ROM.TAR.GZ", "", "ROM.TAR", ".GZ"},
      {"/a.dir/README", "/a.dir/", "README", ""},  // a dot in the directory is no extension
      {"/home/op/", "/home/op/", "", ""},
  };
  for (const Case& c : cases) {
    const PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.dir, c.dir) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
    EXPECT_EQ(parts.ext, c.ext) << c.path;
  }
  EXPECT_EQ(WithTrailingSlash("/a"), "/a/");
  EXPECT_EQ(WithTrailingSlash("/a/"), "/a/");
  // Repeated final slashes all go, but the root keeps its single one, as it would otherwise become
  // an empty path.
  EXPECT_EQ(WithoutTrailingSlash("/a//"), "/a");
  EXPECT_EQ(WithoutTrailingSlash("/"), "/");
}

TEST(MatchesWildcard, StarQuestionMarkCaseAndTheDosExtensionRules) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // "*.*" also takes a name without a dot, and "*." takes names that have no extension. RMB fails
  // on "R*M*.B?N" because the dot is still required there.
  const Case cases[] = {
      {"ROM.BIN", "*.BIN", true},     {"rom.bin", "*.BIN", true},       {"ROM.HEX", "*.BIN", false},
      {"ROM1.BIN", "ROM?.BIN", true}, {"ROM12.BIN", "ROM?.BIN", false}, {"README", "*.*", true},
      {"ROM.BIN", "*.*", true},       {"README", "READ*.*", true},      {"README", "*.", true},
      {"ROM.BIN", "*.", false},       {"ROM.BIN", "*", true},           {"A.B.C", "*.C", true},
      {"ROM.BIN", "R*M*.B?N", true},  {"RMB", "R*M*.B?N", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(SearchDirectory, FilesOrDirectoriesSortedWithHiddenFilesPassedOver) {
  test::TempDir dir;
  dir.Write("b.bin", "12");
  dir.Write("A.BIN", "1");
  // This name fits "*.bin", so its absence from the result is due to the leading dot alone. The
  // directory sub.bin fits as well and must be left out for its kind.
  dir.Write(".hidden.bin", "");
  dir.Write("c.hex", "");
  dir.MakeDir("sub.bin");
  dir.MakeDir(".dot");

  auto files = SearchDirectory(dir.path(), "*.bin", SearchKind::kFiles);
  ASSERT_TRUE(files);
  ASSERT_EQ(files->size(), 2u);
  EXPECT_EQ((*files)[0].name, "A.BIN");  // character-code order: capitals first
  EXPECT_EQ((*files)[1].name, "b.bin");
  EXPECT_EQ((*files)[1].size, 2u);
  EXPECT_FALSE((*files)[1].isDirectory);

  auto dirs = SearchDirectory(dir.path(), "*", SearchKind::kDirectories);
  ASSERT_TRUE(dirs);
  ASSERT_EQ(dirs->size(), 2u);
  // A leading dot hides files but not directories; the entries "." and ".." do not count as
  // results.
  EXPECT_EQ((*dirs)[0].name, ".dot");
  EXPECT_EQ((*dirs)[1].name, "sub.bin");
  EXPECT_TRUE((*dirs)[1].isDirectory);

  EXPECT_FALSE(SearchDirectory(dir / "missing", "*", SearchKind::kFiles));
  ASSERT_TRUE(FindOrdinaryFile(dir / "b.bin"));
  EXPECT_EQ(FindOrdinaryFile(dir / "b.bin")->name, "b.bin");
  EXPECT_FALSE(FindOrdinaryFile(dir / "sub.bin"));
  EXPECT_FALSE(FindOrdinaryFile(dir / "none.bin"));
  EXPECT_TRUE(IsDirectory(dir / "sub.bin"));
  EXPECT_FALSE(IsDirectory(dir / "b.bin"));
}

TEST(MountRoots, TheRootAndRemovableMountPointsOnceEachAndTheLongestRootHoldsAPath) {
  // The sequence \040 is the mount table's octal escape for a space. /mnt/data stands twice but
  // must come back once, /mediaX shares its first letters with /media without lying below it, and
  // the last line has too few fields to name a mount point.
  const std::string table =
      "/dev/sda1 / ext4 rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "/dev/sdb1 /media/op/USB\\040STICK vfat rw 0 0\n"
      "/dev/sdc1 /mnt/data ext4 rw 0 0\n"
      "/dev/sdc1 /mnt/data ext4 rw 0 0\n"
      "/dev/sdd1 /run/media/op/CARD vfat rw 0 0\n"
      "/dev/sde1 /mediaX ext4 rw 0 0\n"
      "broken\n";
  const std::vector<std::string> roots = ParseMountRoots(table);
  EXPECT_THAT(roots, testing::ElementsAre("/", "/media/op/USB STICK", "/mnt/data", "/run/media/op/CARD"));

  // Both "/" and "/mnt/data" lead to this path, and the longer one wins.
  EXPECT_EQ(RootOf("/mnt/data/roms/A.BIN", roots), "/mnt/data");
  EXPECT_EQ(RootOf("/mnt/data", roots), "/mnt/data");
  EXPECT_EQ(RootOf("/mnt/database/A.BIN", roots), "/");  // only a whole leading part counts
  EXPECT_EQ(RootOf("/home/op", roots), "/");
}

}  // namespace
}  // namespace vk::platform
