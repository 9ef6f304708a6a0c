#include <gtest/gtest.h>

#include <cstdio>

#include "buffer/fuse_map.h"
#include "files/files_fixture.h"
#include "files/load_save_commands.h"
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

class LoadCommandTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    app.Init();
    app.GetDesktop()->Insert(new ProbeView);
    settings.currentDir = dir.path();
    InitTypeList();
    for (int k = 0; k < 4; ++k) {
      ChipType type;
      type.SetText(ChipType::kNameOffset, ChipType::kNameMax, kGalNames[k]);
      InsertType(k + 1, type);
    }
  }

  std::string Probe() const { return driver.Screen().Text(1, 0, 8); }

  static constexpr const char* kGalNames[] = {"GAL16V8", "GAL16V8A", "GAL20V8", "GAL20V8A"};
  mutable tv::HeadlessDriver driver;
  tv::Program app{driver};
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
  const Case cases[] = {
      {"image.bin", "ABCDEFGH", false, "ABCDEFGH"},
      {"image.Hex", ":04000000575859589C\r\n:00000001FF\r\n", false, "WXYX" "\xFF\xFF\xFF\xFF"},
      {"fuses.jed", Jedec("*QP20*QF2194*F0*L0 10110111*"), true, "10110111"},
      {"fuses.bin", Jedec("*QP20*QF2194*F1*"), true, "11111111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseBanks(2);
    settings.galMode = c.galMode;
    settings.galKind = 3;
    fuseMap.fill(0);
    settings.fileName = dir.Write(c.name, c.bytes);
    LoadCurrentFile();
    EXPECT_EQ(Probe(), c.shown);
    EXPECT_TRUE(boxes.empty());
    if (c.galMode) {
      EXPECT_EQ(settings.galKind, 0);
      EXPECT_EQ(settings.currentTypeIndex, 1);
    }
  }
}

}  // namespace
}  // namespace vk::test
