#include <gtest/gtest.h>

#include <cstdio>

#include "buffer/fuse_map.h"
#include "shell/console_files_fixture.h"
#include "shell/load_save_commands.h"
#include "tv/desktop.h"
#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/program.h"
#include "types/type_list.h"

namespace vk::test {
namespace {

// Stands for the buffer and fuse-map views on the desktop (screen row 1): the
// first eight fuses in GAL mode, else the first eight buffer bytes.
class ProbeView : public tv::View {
 public:
  ProbeView() : tv::View(tv::Rect(0, 0, 8, 1)) {}
  void Draw() override {
    std::string text;
    for (int k = 0; k < 8; ++k) {
      // Fuses are stored as 0 or 1 and become the digits "0" and "1"; buffer bytes are shown as
      // they are.
      text += settings.galMode ? static_cast<char>('0' + fuseMap[k]) : static_cast<char>(ReadBufferByte(k));
    }
    WriteStr(0, 0, text, 0x07);
  }
};

// STX, the fields, ETX and their transmission checksum.
std::string Jedec(const std::string& fields) {
  const std::string text = "\x02" + fields + "\x03";
  unsigned sum = 0;
  for (unsigned char c : text) sum += c;
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04X", sum & 0xFFFF);
  return text + digits + "\r\n";
}

class LoadCommandTest : public ConsoleScreenFilesTest {
 protected:
  void SetUp() override {
    ConsoleScreenFilesTest::SetUp();
    app.GetDesktop()->Insert(new ProbeView);
    settings.currentDir = dir.path();
    InitTypeList();
    for (int k = 0; k < 4; ++k) {
      ChipType type;
      type.SetText(ChipType::kNameOffset, ChipType::kNameMax, kGalNames[k]);
      InsertType(k + 1, type, settings.currentTypeIndex);
    }
  }

  // Reads the screen and not the buffer, so it gives what was last drawn.
  std::string Probe() const { return driver.Screen().Text(1, 0, 8); }
  bool ScreenHas(const std::string& text) const {
    for (int y = 0; y < 25; ++y) {
      if (driver.Screen().Text(y).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The name line, which has the focus when the dialog opens, and the load
  // address "Start" below "Speicher".
  void TypeName(const std::string& name) {
    // Clears the line first, as it may open with a preset text.
    driver.Key(tv::CtrlCode('y'));
    driver.Type(name);
  }
  void TypeStart(const std::string& hex) {
    // The click moves the focus away from the name line, so TypeName has to come before TypeStart.
    driver.Click(kStartX + 2, kStartY);
    driver.Key(tv::CtrlCode('y'));
    driver.Type(hex);
  }

  // The file dialog, 49 x 19, centred on the 80 x 23 desktop below the menu bar.
  static constexpr int kDialogX = 15, kDialogY = 3;
  // The dialog's corner comes from (80 - 49) / 2 = 15 across and (23 - 19) / 2 = 2 down, plus one
  // row for the menu bar.
  static constexpr int kStartX = kDialogX + 36, kStartY = kDialogY + 8;

  static constexpr const char* kGalNames[] = {"GAL16V8", "GAL16V8A", "GAL20V8", "GAL20V8A"};
};

// The file names the command line hands over are read by mode and shown at
// once, whatever the name says.
TEST_F(LoadCommandTest, LoadingTheNamedFileRedrawsItsView) {
  struct Case {
    const char* name;
    std::string bytes;
    bool galMode;
    const char* shown;
  };
  // The HEX record puts 57 58 59 58, "WXYX", at address 0, and the four bytes after it stay FF.
  // fuses.bin shows that GAL mode reads a fuse file whatever its extension.
  const Case cases[] = {
      {"image.bin", "ABCDEFGH", false, "ABCDEFGH"},
      {"image.Hex", ":04000000575859589C\r\n:00000001FF\r\n", false,
       "WXYX"
       "\xFF\xFF\xFF\xFF"},
      {"fuses.jed", Jedec("*QP20*QF2194*F0*L0 10110111*"), true, "10110111"},
      {"fuses.bin", Jedec("*QP20*QF2194*F1*"), true, "11111111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The buffer must be new for each case, or "EFGH" from the first would still stand behind
    // "WXYX".
    UseBanks(2);
    settings.galMode = c.galMode;
    // No case expects kind 3, so kind 0 afterwards must come from the file.
    settings.galKind = 3;
    fuseMap.fill(0);
    settings.fileName = dir.Write(c.name, c.bytes);
    LoadCurrentFile();
    // Nothing runs between the load and this look at the screen, so the load itself has to redraw.
    EXPECT_EQ(Probe(), c.shown);
    EXPECT_TRUE(boxes.empty());
    if (c.galMode) {
      EXPECT_EQ(settings.galKind, 0);
      EXPECT_EQ(settings.currentTypeIndex, 1);
    }
  }
}

TEST_F(LoadCommandTest, EpromModeListsAllFilesAndLoadsAtTheChosenStart) {
  dir.Write("other.JED", "x");
  dir.Write("image.bin", "01234567");
  settings.fileStart = 0x100;
  // Queued ahead of the typing, so it sees the dialog as it opens, with the start from the
  // settings as five hex digits.
  driver.Then([&] {
    EXPECT_TRUE(ScreenHas("Daten laden " + dir.path())) << driver.Screen().Utf8Text(kDialogY);
    EXPECT_TRUE(ScreenHas("other.JED"));
    EXPECT_TRUE(ScreenHas("image.bin"));
    EXPECT_EQ(driver.Screen().Text(kStartY - 2, kStartX, kStartX + 8), "Speicher");
    EXPECT_EQ(driver.Screen().Text(kStartY, kStartX + 1, kStartX + 6), "00100");
  });
  TypeName("image.bin");
  TypeStart("0");
  driver.Key(tv::kbEnter);
  RunLoadCommand();
  EXPECT_TRUE(driver.Empty());
  EXPECT_EQ(settings.fileName, dir / "image.bin");
  EXPECT_EQ(settings.fileStart, 0);
  // The end is the last byte loaded: start 0 plus eight bytes less one.
  EXPECT_EQ(settings.fileEnd, 7);
  EXPECT_EQ(Probe(), "01234567");
  EXPECT_TRUE(boxes.empty());
}

// An Intel HEX file goes to its own addresses, not to the start, and the range
// of loading and saving becomes the range it filled.
TEST_F(LoadCommandTest, HexFileIgnoresTheStartAndGivesItsRange) {
  dir.Write("rom.HEX", ":04000000575859589C\r\n:00000001FF\r\n");
  settings.fileEnd = 0x42;
  TypeName("rom.HEX");
  TypeStart("1000");
  driver.Key(tv::kbEnter);
  RunLoadCommand();
  EXPECT_EQ(settings.fileStart, 0);
  EXPECT_EQ(settings.fileEnd, 3);
  EXPECT_EQ(Probe(), "WXYX\xFF\xFF\xFF\xFF");
  EXPECT_EQ(ReadBufferByte(0x1000), 0xFF);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(LoadCommandTest, GalModeListsJedecFilesAndLoadsTheFuseMap) {
  settings.galMode = true;
  settings.galKind = 3;
  settings.fileStart = 0x100;
  dir.Write("image.bin", "x");
  dir.Write("FUSES.JED", Jedec("*QF2194*QP20*F0*L0 01100111*"));
  driver.Then([&] {
    EXPECT_TRUE(ScreenHas("FUSES.JED"));
    EXPECT_FALSE(ScreenHas("image.bin"));
    EXPECT_FALSE(ScreenHas("Speicher"));
  });
  TypeName("FUSES");  // completed from the pattern
  driver.Key(tv::kbEnter);
  RunLoadCommand();
  EXPECT_TRUE(driver.Empty());
  EXPECT_EQ(settings.fileName, dir / "FUSES.JED");
  // Without a start line in GAL mode, the stored start has to come through unchanged.
  EXPECT_EQ(settings.fileStart, 0x100);
  EXPECT_EQ(settings.galKind, 0);
  EXPECT_EQ(settings.currentTypeIndex, 1);
  EXPECT_EQ(Probe(), "01100111");
  EXPECT_TRUE(boxes.empty());
}

// Both files are valid and would leave a trace if loaded: byte 0 would become "0" instead of FF,
// and F1 would set fuse 0.
TEST_F(LoadCommandTest, CancelChangesNothing) {
  for (bool galMode : {false, true}) {
    settings.galMode = galMode;
    settings.fileName = "unchanged";
    settings.fileStart = 0x100;
    dir.Write("image.bin", "01234567");
    dir.Write("image.jed", Jedec("*QF2194*QP20*F1*"));
    TypeName(galMode ? "image.jed" : "image.bin");
    // The GAL dialog has no start line to click on.
    if (!galMode) TypeStart("0");
    driver.Key(tv::kbEsc);
    RunLoadCommand();
    EXPECT_TRUE(driver.Empty());
    EXPECT_EQ(settings.fileName, "unchanged");
    EXPECT_EQ(settings.fileStart, 0x100);
    EXPECT_EQ(ReadBufferByte(0), 0xFF);
    EXPECT_EQ(fuseMap[0], 0);
  }
}

}  // namespace
}  // namespace vk::test
