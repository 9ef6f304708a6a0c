#include "dialogs/file_name.h"

#include <gtest/gtest.h>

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
      {d + "a b.bin", false},
      {d + "a;b", false},
      {d + "x,y", false},
      {d + "x=y", false},
      {d + "x+y", false},
      {d + "x<y", false},
      {d + "x>y", false},
      {d + "x|y", false},
      {d + "x\"y", false},
      {d + "x[1]", false},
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

}  // namespace
}  // namespace vk::test
