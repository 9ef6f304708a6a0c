#include <gtest/gtest.h>

#include "tv/desktop.h"
#include "tv/headless_driver.h"
#include "tv/program.h"
#include "tv/view.h"
#include "tv/window.h"

namespace vk::tv {
namespace {

// Fills its whole extent with one character.
class Filler : public View {
 public:
  Filler(const Rect& bounds, std::uint8_t ch) : View(bounds), ch_(ch) {}
  void Draw() override {
    for (int y = 0; y < Size().y; ++y) WriteChar(0, y, ch_, 0x1E, Size().x);
  }

 private:
  std::uint8_t ch_;
};

// A view draws only the cells that are its own: not those under a later
// sibling at any level of its owners, and none outside any owner.
TEST(ViewClipping, DrawingStopsAtOwnersAndAtViewsAbove) {
  HeadlessDriver driver;
  Program app(driver);
  app.Init();
  auto* below = app.GetDesktop()->Add<Filler>(Rect(0, 0, 80, 23), 'A');
  // A window at (10, 5)-(30, 10) of the desktop, screen rows 6 to 10, with a
  // child on its rows 1 and 2 that reaches past its right side, and a small
  // view above the window.
  auto* window = app.GetDesktop()->Add<Window>(Rect(10, 5, 30, 10), "W");
  auto* wide = window->Add<Filler>(Rect(1, 1, 40, 3), 'B');
  app.GetDesktop()->Add<Filler>(Rect(15, 7, 18, 8), 'C');

  wide->DrawView();
  below->DrawView();
  const auto& screen = driver.Screen();
  const std::string side(1, '\xBA');
  // The child covers the window's right side (it lies above the frame) but
  // stops at the window's edge.
  EXPECT_EQ(screen.Text(7, 8, 32), "AA" + side + std::string(19, 'B') + "AA") << screen.Utf8Text(7);
  EXPECT_EQ(screen.Text(8, 8, 32), "AA" + side + "BBBBCCC" + std::string(12, 'B') + "AA") << screen.Utf8Text(8);
  EXPECT_EQ(screen.Text(9, 8, 32), "AA" + side + std::string(18, ' ') + side + "AA") << screen.Utf8Text(9);
  EXPECT_EQ(screen.Text(5), std::string(80, 'A'));
  EXPECT_EQ(screen.Text(11), std::string(80, 'A'));
  EXPECT_NE(screen.Char(0, 0), 'A') << "the menu bar row is not the desktop's";
}

}  // namespace
}  // namespace vk::tv
