#include "dialogs/dir_entry.h"

#include <gtest/gtest.h>

#include <ctime>

#include "dialog_fixture.h"
#include "support/temp_dir.h"

namespace vk::test {
namespace {

std::vector<std::string> Names(const FileListing& listing) {
  std::vector<std::string> names;
  for (const auto& e : listing.entries) names.push_back(e.isDirectory ? e.name + "/" : e.name);
  return names;
}

TEST(ReadFileListTest, FilesByNameThenDirectoriesThenParent) {
  TempDir tmp;
  tmp.Write("b.bin", "12");
  tmp.Write("A.HEX", "");
  tmp.Write("a.jed", "");
  tmp.Write(".hidden", "");
  tmp.MakeDir("Zdir");
  tmp.MakeDir("adir");
  tmp.MakeDir(".git");
  EXPECT_EQ(Names(ReadFileList(tmp.path(), "*.*")),
            (std::vector<std::string>{"A.HEX", "a.jed", "b.bin", "Zdir/", "adir/", "../"}));
  // The wildcard picks files only, letter case aside; directories stay.
  EXPECT_EQ(Names(ReadFileList(tmp.path(), "*.JED")), (std::vector<std::string>{"a.jed", "Zdir/", "adir/", "../"}));
  EXPECT_EQ(ReadFileList(tmp.path(), "*.*").entries[2].size, 2u);
  EXPECT_TRUE(Names(ReadFileList(tmp / "missing/", "*.*")).size() == 1);  // only ".."
}

TEST(ReadFileListTest, RootHasNoParentEntry) {
  for (const auto& e : ReadFileList("/", "*.*").entries) EXPECT_NE(e.name, "..");
}

TEST(ReadFileListTest, ParentEntryCarriesTheParentsTimeStamp) {
  TempDir tmp;
  std::string sub = tmp.MakeDir("sub");
  const auto listing = ReadFileList(sub + "/", "*.*");
  ASSERT_EQ(listing.entries.size(), 1u);
  const DirEntry& parent = listing.entries[0];
  EXPECT_EQ(parent.name, "..");
  EXPECT_TRUE(parent.isDirectory);
  EXPECT_GT(parent.modified, std::time_t{1000000000});  // the temp directory's, not 1980
}

TEST(ReadFileListTest, StopsAtTheEntryLimit) {
  TempDir tmp;
  for (std::size_t i = 0; i <= kMaxFileEntries; ++i) tmp.Write("f" + std::to_string(i), "");
  const auto listing = ReadFileList(tmp.path(), "*.*");
  EXPECT_TRUE(listing.tooMany);
  EXPECT_EQ(listing.entries.size(), kMaxFileEntries);
}

TEST(FileInfoLineTest, NameSizeDateAndTimeInTheirColumns) {
  const std::time_t march = LocalTime(1993, 3, 5, 14, 7);
  const std::time_t december = LocalTime(2001, 12, 24, 9, 5);
  EXPECT_EQ(FileInfoLine({"ROM.BIN", false, 4096, march}, 47), " ROM.BIN      4096       5. 3.1993  14:07");
  EXPECT_EQ(FileInfoLine({"..", true, 0, december}, 47), " ..           0         24.12.2001   9:05");
  // A name kept as its own bytes shows one mark per character it cannot show.
  EXPECT_EQ(platform::Utf8(FileInfoLine({std::string("caf\0\xE9.bin", 9), false, 1, march}, 47)),
            " caf■.bin     1          5. 3.1993  14:07");
}

TEST(FileInfoLineTest, LongNameIsCutWithAMarkAndTheTimeStaysInTheWidth) {
  const std::time_t march = LocalTime(1993, 3, 5, 14, 7);
  EXPECT_EQ(platform::Utf8(FileInfoLine({"a-rather-long-name.bin", false, 1234567890, march}, 47)),
            " a-rather-long-na» 1234567890  5. 3.1993  14:07");
  EXPECT_EQ(FileInfoLine({"a-rather-long-name.bin", false, 1234567890, march}, 47).size(), 47u);
  // Exactly as long as there is room: shown whole.
  EXPECT_EQ(FileInfoLine({"seventeen-chars.b", false, 1234567890, march}, 47),
            " seventeen-chars.b 1234567890  5. 3.1993  14:07");
}

}  // namespace
}  // namespace vk::test
