#include <functional>
#include <string>
#include <vector>

#include "buffer_dialog_fixture.h"
#include "platform/cp437.h"
#include "shell/address_dialog.h"
#include "shell/checksum_dialog.h"
#include "shell/fill_dialog.h"

namespace vk {
namespace {

// A text that must stand inside the given cells of a dialog row.
struct Placed {
  // The cells run from left up to but not including right. The text may stand anywhere between
  // them, so a button's caption can be found without giving its exact column.
  int left, right, row;  // relative to the dialog
  const char* text;
};

struct Layout {
  const char* name;
  // Compared with screen bytes in code page 437, so a title with an umlaut has to be converted
  // first.
  std::string title;
  std::function<void()> run;
  int x, y, width, height;  // on the desktop
  std::vector<Placed> texts;
};

using BufferDialogLayoutTest = test::BufferDialogTest;

// Frame, title, labels, address lines and buttons where the three dialogs
// place them, with their lines loaded from the settings.
TEST_F(BufferDialogLayoutTest, EachDialogStandsWhereItsLayoutPutsIt) {
  position.cursor = 0x1234;
  settings.blockStart = 0xAB;
  settings.blockEnd = 0x1FFFF;
  settings.fillData = "AA BB";
  const std::vector<Layout> layouts{
      {"address",
       " Adresse eingeben ",
       RunAddressDialog,
       19,
       8,
       42,
       6,
       {{5, 15, 2, "Adresse"}, {5, 13, 3, " 01234"}, {15, 26, 3, "Ok"}, {28, 39, 3, "Abbruch"}}},
      {"checksum",
       " Checksumme berechnen ",
       RunChecksumDialog,
       19,
       6,
       42,
       10,
       {{5, 10, 2, "Von"},
        {5, 13, 3, " 000AB"},
        {15, 20, 2, "Bis"},
        {15, 23, 3, " 1FFFF"},
        {26, 39, 3, "Berechnen"},
        {26, 39, 6, "Abbruch"}}},
      {"fill",
       platform::Cp437(" Speicherbereich füllen "),
       RunFillDialog,
       19,
       6,
       42,
       10,
       {{5, 10, 2, "Von"},
        {5, 13, 3, " 000AB"},
        {15, 20, 2, "Bis"},
        {15, 23, 3, " 1FFFF"},
        {5, 15, 5, "Data"},
        {5, 25, 6, " AA BB"},
        {26, 39, 3, "Start"},
        {26, 39, 6, "Abbruch"}}},
  };
  for (const Layout& l : layouts) {
    const int sx = l.x, sy = l.y + 1;  // the desktop starts at screen row 1
    driver.Then([&, sx, sy] {
      const auto& screen = driver.Screen();
      EXPECT_EQ(screen.Char(sx, sy), 0xC9) << l.name;
      EXPECT_EQ(screen.Char(sx + l.width - 1, sy), 0xBB) << l.name;
      EXPECT_EQ(screen.Char(sx, sy + l.height - 1), 0xC8) << l.name;
      EXPECT_EQ(screen.Char(sx + l.width - 1, sy + l.height - 1), 0xBC) << l.name;
      EXPECT_NE(screen.Text(sy, sx, sx + l.width).find(l.title), std::string::npos) << l.name;
      for (const Placed& p : l.texts)
        EXPECT_NE(screen.Text(sy + p.row, sx + p.left, sx + p.right).find(p.text), std::string::npos)
            << l.name << ": " << p.text << " in \"" << screen.Utf8Text(sy + p.row, sx + p.left, sx + p.right) << '"';
    });
    driver.Key(tv::kbEsc);
    l.run();
    EXPECT_TRUE(driver.Empty()) << l.name;
  }
}

}  // namespace
}  // namespace vk
