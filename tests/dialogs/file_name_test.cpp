#include "dialogs/file_name.h"

#include <gtest/gtest.h>

#include "platform/console_name.h"
#include "platform/cp437.h"
#include "support/temp_dir.h"

namespace vk::test {
namespace {

TEST(ComposeFileNameTest, CompletesFromTheWildcardUnlessNameAndExtensionAreGiven) {
  TempDir tmp;
  tmp.MakeDir("sub");
  tmp.Write("rom.jed", "");
  tmp.Write("both.jed", "");
  tmp.Write("both.JED", "");
  const std::string d = tmp.path();
  const std::string parent = d.substr(0, d.rfind('/', d.size() - 2) + 1);
  struct {
    const char* typed;
    const char* wildCard;
    std::string result;
  } table[] = {
      {"TEST", "*.*", d + "TEST"},  // no bare "." appended: TEST. would be another file here
      {"TEST", "*.JED", d + "TEST.JED"},
      {"TEST", "*.?ED", d + "TEST.ED"},
      {"rom", "*.JED", d + "rom.jed"},  // the extension as the file system spells it
      {"both", "*.JED", d + "both.JED"},
      {"ROM", "*.JED", d + "ROM.JED"},  // the typed name keeps its case
      {"  rom.bin  ", "*.JED", d + "rom.bin"},
      {"TEST.", "*.JED", d + "TEST."},
      {".bin", "*.*", d + "*.bin"},
      {"", "*.JED", d},  // the listed directory itself
      {"A*", "*.JED", d + "A*.JED"},
      {"A?", "*.*", d + "A?.*"},
      {"sub", "*.JED", d + "sub"},
      {"sub/", "*.JED", d + "sub/"},
      {"sub/x", "*.HEX", d + "sub/x.HEX"},
      {"../x.hex", "*.*", parent + "x.hex"},
      {"./a/../b.bin", "*.*", d + "b.bin"},
      {"/abs/y", "*.HEX", "/abs/y.HEX"},
      {"/abs/", "*.HEX", "/abs/*.HEX"},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(std::string(t.typed) + " with " + t.wildCard);
    EXPECT_EQ(ComposeFileName(t.typed, d, t.wildCard), t.result);
  }
}

TEST(FileNameCheckTest, RefusesDosForbiddenCharactersInTheNameAndUnknownDirectories) {
  TempDir tmp;
  tmp.MakeDir("with blank");
  const std::string d = tmp.path();
  struct {
    std::string path;
    bool valid;
  } table[] = {
      {d + "rom.bin", true},
      {d + "not-there.bin", true},  // existence is checked later
      {"rom.bin", true},
      // what a directory may hold here, though DOS refused it in names
      {d + "a b.bin", true},
      {d + "a;b", true},
      {d + "x,y=z+<>|\"[1]", true},
      {d + platform::Cp437("mein rom ä.bin"), true},
      {d, false},  // no name part
      {d + "nodir/x.bin", false},
      {d + "with blank/x.bin", true},  // a blank in a directory name is common here
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.path);
    EXPECT_EQ(IsValidFileName(t.path), t.valid);
  }
  EXPECT_TRUE(IsValidDirectory(d));
  EXPECT_TRUE(IsValidDirectory("/"));
  EXPECT_FALSE(IsValidDirectory(d + "nodir"));
  EXPECT_FALSE(IsValidDirectory(tmp.Write("plain", "x")));
}

// Names taken from the screen: the entry they show is put back by its own bytes.
TEST(WithListedNameTest, AShownNameBecomesTheRealNameOfTheEntryItShows) {
  const std::string e9 = platform::ConsoleName("caf\xE9.bin"), e8 = platform::ConsoleName("caf\xE8.bin");
  const std::string dir = platform::ConsoleName("d\xFC");
  const std::vector<DirEntry> entries{{e9, false}, {e8, false}, {"rom.bin", false}, {dir, true}};
  const std::string shown = platform::Cp437("caf■.bin");
  struct {
    std::string typed;
    std::size_t focused;
    std::string result;
  } table[] = {
      {shown, 0, e9},
      {shown, 1, e8},  // alike on the screen: the focused one
      {shown, 2, e9},  // else the first listed
      {"  " + shown + " ", 2, e9},
      {"/x/" + shown, 1, "/x/" + e8},  // absolute, in the listed directory
      {"/y/" + shown, 1, "/y/" + shown},
      {platform::Cp437("d■/*.*"), 0, dir + "/*.*"},
      {"rom.bin", 0, "rom.bin"},
      {"new.bin", 0, "new.bin"},
  };
  for (const auto& t : table)
    EXPECT_EQ(WithListedName(t.typed, "/x/", entries, t.focused), t.result) << platform::Utf8(t.typed);
  // A file really named as another is shown is that file.
  EXPECT_EQ(WithListedName(shown, "/x/", {{e9, false}, {shown, false}}, 0), shown);
}

}  // namespace
}  // namespace vk::test
