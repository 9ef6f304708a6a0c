#include "tv/scroll_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/list_box.h"
#include "tv/program.h"

namespace vk::tv {
namespace {

std::vector<std::string> Items(int n) {
  std::vector<std::string> items;
  for (int i = 0; i < n; ++i) items.push_back("i" + std::to_string(i));
  return items;
}

// A dialog at (10, 5) of the desktop, screen row 6.
struct ScrollBarTest : ::testing::Test {
  HeadlessDriver driver;
  Program app{driver};
  Dialog dialog{Rect(10, 5, 50, 15), "Liste"};

  void SetUp() override {
    app.Init();
    dialog.Add<Button>(Rect(30, 7, 38, 9), "~O~k", cmOK, bfDefault);
  }
  void TearDown() override { EXPECT_FALSE(driver.ChecksLeft()) << "a scripted check was never reached"; }
  // The first cell of a list row's text.
  std::string Row(int y, int x = 13) { return driver.Screen().Text(y, x, x + 3); }
  void Run() {
    driver.Key(kbEnter);
    EXPECT_EQ(app.ExecView(&dialog), cmOK);
    EXPECT_TRUE(driver.Empty());
  }
};

// 30 items in five rows (screen rows 8 to 12) with the bar at screen column 32:
// "▲" on row 8, "▼" on row 12, the page area between.
TEST_F(ScrollBarTest, VerticalBarArrowsAndPageAreaMoveTheListAndStopAtItsEnd) {
  auto* bar = dialog.Add<ScrollBar>(Rect(22, 2, 23, 7));
  auto* list = dialog.Add<ListBox>(Rect(2, 2, 22, 7), 1, nullptr, bar);
  list->NewList(Items(30));
  list->Select();
  driver.Click(32, 12);
  driver.Click(32, 12);
  driver.Then([&] {
    EXPECT_EQ(list->Focused(), 2);
    EXPECT_EQ(Row(8), "i0 ");
  });
  driver.Click(32, 11);  // the page area below the marker: a page (the height less one row) on
  driver.Then([&] {
    EXPECT_EQ(list->Focused(), 6);
    EXPECT_EQ(Row(12), "i6 ");
    EXPECT_EQ(Row(8), "i2 ");
  });
  for (int i = 0; i < 40; ++i) driver.Click(32, 12);
  driver.Then([&] {
    EXPECT_EQ(list->Focused(), 29);
    EXPECT_EQ(Row(12), "i29");
    EXPECT_EQ(driver.Screen().Char(32, 11), 0xFE) << "the marker at the end of the track";
  });
  driver.Click(32, 8);  // "▲"
  driver.Key(kbHome);   // the list keeps the keys: first visible item
  driver.Then([&] {
    EXPECT_EQ(list->Focused(), 25);
    EXPECT_EQ(bar->Value(), 25);
  });
  Run();
}

// Ten items in two columns of three rows (screen rows 8 to 10; the second
// column's text from screen column 24), the bar on row 11 from column 12 to
// 31: each step of it is one column.
TEST_F(ScrollBarTest, HorizontalBarStepsByColumns) {
  auto* bar = dialog.Add<ScrollBar>(Rect(2, 5, 22, 6));
  auto* list = dialog.Add<ListBox>(Rect(2, 2, 22, 5), 2, bar, nullptr);
  list->NewList(Items(10));
  list->Select();
  driver.Click(31, 11);  // "►"
  driver.Then([&] {
    EXPECT_EQ(list->Focused(), 3);
    EXPECT_EQ(Row(8), "i0 ");
    EXPECT_EQ(Row(8, 24), "i3 ");
  });
  driver.Click(31, 11);
  driver.Click(31, 11);
  driver.Then([&] {
    EXPECT_EQ(list->Focused(), 9);
    EXPECT_EQ(Row(8), "i6 ");
    EXPECT_EQ(Row(8, 24), "i9 ");
  });
  driver.Click(12, 11);  // "◄"
  driver.Then([&] { EXPECT_EQ(list->Focused(), 6); });
  Run();
}

// A bar squeezed to no cells (a list box laid out with no room left for it)
// draws nothing and leaves the dialog around it alone; a one-cell bar shows
// only its end arrow. Under the sanitizer build a write past the empty bar
// fails here.
TEST_F(ScrollBarTest, BarsOfNoAndOneCellDrawOnlyWhatFits) {
  dialog.Add<ScrollBar>(Rect(22, 2, 23, 2));
  dialog.Add<ScrollBar>(Rect(24, 2, 25, 3));
  dialog.Add<ScrollBar>(Rect(2, 4, 2, 5));
  driver.Then([&] {
    EXPECT_EQ(driver.Screen().Char(32, 8), ' ');
    EXPECT_EQ(driver.Screen().Char(34, 8), 0x1F);
    EXPECT_EQ(driver.Screen().Char(12, 10), ' ');
  });
  Run();
}

}  // namespace
}  // namespace vk::tv
