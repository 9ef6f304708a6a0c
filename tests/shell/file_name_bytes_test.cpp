#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/console_name.h"
#include "shell/command_line.h"
#include "shell/console_files_fixture.h"
#include "shell/data_file_commands.h"
#include "shell/load_save_commands.h"
#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace vk::test {
namespace {

// Names a directory may hold that the console can show only in part: Latin-1
// bytes that are no UTF-8, and a UTF-8 character CP437 has no code for.
const std::string kLatin1 = "caf\xE9.bin";
const std::string kEuro = "euro€.bin";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileNameBytesTest : public ConsoleScreenFilesTest {
 protected:
  void SetUp() override {
    ConsoleScreenFilesTest::SetUp();
    settings.currentDir = dir.path();
    dir.Write(kLatin1, "LATIN-1!");
    dir.Write(kEuro, "EURO-UTF");
  }

  bool ScreenHas(const std::string& utf8) const {
    for (int y = 0; y < 25; ++y)
      if (driver.Screen().Utf8Text(y).find(utf8) != std::string::npos) return true;
    return false;
  }
  std::string Buffer8() const {
    std::string bytes;
    for (int a = 0; a < 8; ++a) bytes += static_cast<char>(ReadBufferByte(a));
    return bytes;
  }
};

TEST_F(FileNameBytesTest, BothNamesAreListedWithAMarkAndLoadFromTheList) {
  driver.Then([&] {
    EXPECT_TRUE(ScreenHas("caf■.bin")) << driver.Screen().Utf8Text(9);
    EXPECT_TRUE(ScreenHas("euro■.bin"));
  });
  driver.Key(tv::AltCode('d'));  // the list, "caf■.bin" first
  driver.Key(tv::kbDown);        // "euro■.bin"; the name line follows
  driver.Then([&] { EXPECT_TRUE(ScreenHas("euro■.bin    8 ")) << driver.Screen().Utf8Text(20); });
  driver.Key(tv::kbEnter);
  RunLoadCommand();
  EXPECT_TRUE(driver.Empty());
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  EXPECT_EQ(platform::FileSystemName(settings.fileName), dir / kEuro);
  EXPECT_EQ(Buffer8(), "EURO-UTF");
}

// The name as the screen shows it, typed back into the name line, is the
// listed file; saving under the name as shown writes that same file.
TEST_F(FileNameBytesTest, TheShownNameTypedLoadsAndSavesTheRealFile) {
  driver.Key(tv::CtrlCode('y'));
  driver.Type(platform::Cp437("caf■.bin"));
  driver.Key(tv::kbEnter);
  RunLoadCommand();
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
  ASSERT_EQ(Buffer8(), "LATIN-1!");

  WriteBufferByte(0, 'l');
  driver.Then([&] { EXPECT_TRUE(ScreenHas(dir.path() + "caf■.bin")); });
  driver.Key(tv::kbEnter);  // the range and the name as they stand
  answers.push_back(tv::cmYes);
  RunSaveCommand();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Soll vorhandene Datei überschrieben werden!"});
  EXPECT_EQ(ReadFile(dir / kLatin1), "lATIN-1!");
  EXPECT_EQ(ReadFile(dir / kEuro), "EURO-UTF");
  EXPECT_EQ(platform::FileSystemName(settings.fileName), dir / kLatin1);
}

TEST_F(FileNameBytesTest, CommandLineLoadsANameByItsOwnBytes) {
  const CommandLineActions actions{[] {}, [](const std::string&) { return true; }, [] { return LoadCurrentFile(); },
                                   [] {}};
  for (const std::string& name : {kLatin1, kEuro}) {
    EXPECT_EQ(ProcessCommandLine({"L" + dir / name}, actions), std::nullopt);
    EXPECT_EQ(platform::FileSystemName(settings.fileName), dir / name);
  }
  EXPECT_EQ(Buffer8(), "EURO-UTF");
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

}  // namespace
}  // namespace vk::test
