#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "buffer/fuse_map.h"
#include "platform/cp437.h"
#include "shell/console_files_fixture.h"
#include "shell/data_file_commands.h"
#include "shell/load_save_commands.h"
#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace vk::test {
namespace {

// The dialog at (9, 6) of the desktop, which starts at screen row 1.
constexpr int kDialogX = 9, kDialogY = 7;
// Screen rows 10 and 13: the row of the two address fields and the row of the file name.
constexpr int kLineY = kDialogY + 3, kNameY = kDialogY + 6;

class SaveCommandTest : public ConsoleScreenFilesTest {
 protected:
  void SetUp() override {
    ConsoleScreenFilesTest::SetUp();
    settings.currentDir = dir.path();
    std::mt19937 random(5);
    // The fixed seed gives the same bytes on each run, and their varied values let a range shifted
    // by one address show up in the comparison. bufferEnd is itself a valid address, hence <=.
    for (std::int32_t a = 0; a <= settings.bufferEnd; ++a) WriteBufferByte(a, static_cast<std::uint8_t>(random()));
  }

  // The column "to" is exclusive: 8 to 11 yields the three letters of "Von".
  std::string ScreenText(int y, int from, int to) const { return driver.Screen().Text(y, from, to); }
  // Both ends are included, as in the dialog: 0xFFF0 to 0x1000F gives 32 bytes.
  std::string BufferBytes(std::int32_t start, std::int32_t end) const {
    std::string bytes;
    for (std::int32_t a = start; a <= end; ++a) bytes += static_cast<char>(ReadBufferByte(a));
    return bytes;
  }
  // Replaces the focused line's whole text (selected on focus) and moves on.
  void Enter(const std::string& text) {
    driver.Type(text);
    driver.Key(tv::kbTab);
  }
};

TEST_F(SaveCommandTest, OpensWithTheLastLoadedRangeAndCancelChangesNothing) {
  settings.fileStart = 0x100;
  settings.fileName = dir.Write("image.bin", std::string(2048, 'x'));
  LoadDataFile();
  // 0x100 + 2048 - 1: the end is the last address loaded, not the one after it.
  ASSERT_EQ(settings.fileEnd, 0x8FF);
  // Runs before the keys queued below, so it sees the values the dialog opened with.
  driver.Then([&] {
    EXPECT_NE(ScreenText(kDialogY, kDialogX, kDialogX + 62).find("Daten speichern " + dir.path()), std::string::npos)
        << driver.Screen().Utf8Text(kDialogY);
    EXPECT_EQ(ScreenText(kDialogY + 2, kDialogX + 8, kDialogX + 11), "Von");
    EXPECT_EQ(ScreenText(kDialogY + 2, kDialogX + 20, kDialogX + 23), "Bis");
    EXPECT_EQ(ScreenText(kDialogY + 5, kDialogX + 8, kDialogX + 17), "Dateiname");
    EXPECT_EQ(ScreenText(kLineY, kDialogX + 9, kDialogX + 14), "00100");
    EXPECT_EQ(ScreenText(kLineY, kDialogX + 21, kDialogX + 26), "008FF");
    EXPECT_NE(ScreenText(kNameY, kDialogX + 8, kDialogX + 52).find("image.bin"), std::string::npos);
    EXPECT_NE(ScreenText(kDialogY + 9, kDialogX + 27, kDialogX + 38).find("Ok"), std::string::npos);
    EXPECT_NE(ScreenText(kDialogY + 9, kDialogX + 42, kDialogX + 53).find("Abbruch"), std::string::npos);
  });
  // Both entries differ from the loaded range, so a cancel that stored them would fail the checks
  // below.
  Enter("0");
  Enter("FFFF");
  driver.Key(tv::kbEsc);
  RunSaveCommand();
  EXPECT_TRUE(driver.Empty());
  EXPECT_EQ(settings.fileStart, 0x100);
  EXPECT_EQ(settings.fileEnd, 0x8FF);
  EXPECT_EQ(settings.fileName, dir / "image.bin");
  EXPECT_EQ(dir.Read("image.bin"), std::string(2048, 'x'));
  EXPECT_TRUE(boxes.empty());
}

// In GAL mode too the data buffer's range is written, never the fuse map.
TEST_F(SaveCommandTest, OkTakesTheValuesAndWritesTheBufferRange) {
  for (bool galMode : {false, true}) {
    SCOPED_TRACE(galMode);
    settings.galMode = galMode;
    fuseMap.fill(1);
    // A fresh name per pass, so that no overwrite question comes up and boxes stays empty.
    const std::string name = dir / (galMode ? "gal.bin" : "eprom.bin");
    // Lower-case digits are accepted too. The range crosses 0x10000, so an address cut to 16 bits
    // would fail.
    Enter("fff0");
    Enter("1000F");
    driver.Type(name);
    driver.Key(tv::kbEnter);
    RunSaveCommand();
    EXPECT_TRUE(driver.Empty());
    EXPECT_EQ(settings.fileStart, 0xFFF0);
    EXPECT_EQ(settings.fileEnd, 0x1000F);
    EXPECT_EQ(settings.fileName, name);
    EXPECT_TRUE(dir.Read(galMode ? "gal.bin" : "eprom.bin") == BufferBytes(0xFFF0, 0x1000F));
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SaveCommandTest, RefusedOverwriteStillKeepsTheDialogValues) {
  SetMessageBoxHandler(nullptr);  // the real box, answered on the screen
  dir.Write("keep.bin", "keep");
  // Differs from the name typed below, so the final check proves that the typed one was stored.
  settings.fileName = dir / "other.bin";
  Enter("20");
  Enter("2F");
  driver.Type(dir / "keep.bin");
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    bool shown = false;
    // Searches the whole screen, so the test does not depend on where the box appears.
    for (int y = 0; y < 25; ++y)
      shown = shown || driver.Screen().Utf8Text(y).find("Soll vorhandene Datei") != std::string::npos;
    EXPECT_TRUE(shown);
  });
  driver.Type("n");  // "~N~ein"
  RunSaveCommand();
  EXPECT_TRUE(driver.Empty());
  EXPECT_EQ(dir.Read("keep.bin"), "keep");
  EXPECT_EQ(settings.fileName, dir / "keep.bin");
  EXPECT_EQ(settings.fileStart, 0x20);
  EXPECT_EQ(settings.fileEnd, 0x2F);
}

// Any name a directory can hold is saved under its own bytes; a wildcard, an
// empty name part and a directory that is not there are refused, the last
// by what is wrong instead of the drive question.
TEST_F(SaveCommandTest, NamesThatCanExistAreSavedAndTheOthersSayWhy) {
  dir.MakeDir("with blank");
  const struct {
    std::string typed;  // CP437, relative to the test's directory
    std::string saved;  // the file's name on disk; "" when refused
    std::string box;    // UTF-8
  } table[] = {
      {platform::Cp437("mein rom ä.bin"), "mein rom \xC3\xA4.bin", ""},
      {"with blank/a;b,c.bin", "with blank/a;b,c.bin", ""},
      {"x*.bin", "", "Ungüliger Dateiname."},
      {"what?", "", "Ungüliger Dateiname."},
      {"with blank/", "", "Ungüliger Dateiname."},
      {"nodir/x.bin", "", "Verzeichnis nicht vorhanden!"},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.typed);
    boxes.clear();
    Enter("0");
    Enter("F");
    driver.Type(dir.path() + t.typed);
    driver.Key(tv::kbEnter);
    RunSaveCommand();
    EXPECT_TRUE(driver.Empty());
    if (t.saved.empty()) {
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{t.box});
    } else {
      EXPECT_TRUE(boxes.empty()) << BoxTexts().front();
      EXPECT_TRUE(dir.Read(t.saved) == BufferBytes(0, 0xF));
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "nodir"));
}

TEST_F(SaveCommandTest, AddressBeyondTheBufferKeepsTheDialogOpen) {
  settings.fileName = dir / "range.bin";
  settings.fileStart = 0x10;
  settings.fileEnd = 0x20;
  // Skips the start field, which keeps its 0x10.
  driver.Key(tv::kbTab);
  driver.Type("20000");  // one beyond a two-bank buffer
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Eingabe nur von 0 bis 1FFFF."});
    EXPECT_NE(ScreenText(kDialogY, kDialogX, kDialogX + 62).find("Daten speichern"), std::string::npos);
  });
  driver.Type("1FFFF");  // the refused text is selected: typing replaces it
  driver.Key(tv::kbEnter);
  RunSaveCommand();
  EXPECT_TRUE(driver.Empty());
  EXPECT_EQ(settings.fileEnd, 0x1FFFF);
  // 0x1FFFF - 0x10 + 1 = 131056 bytes, up to the buffer's last address.
  EXPECT_TRUE(dir.Read("range.bin") == BufferBytes(0x10, 0x1FFFF));
}

}  // namespace
}  // namespace vk::test
