#include "tv/button.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tv/dialog.h"
#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace vk::tv {
namespace {

// A button follows the program's command set: while its command is disabled
// it is greyed and neither its hot key nor a click presses it; enabled again,
// it looks and works as before.
TEST(ButtonTest, DisabledCommandGreysTheButtonAndStopsItsPresses) {
  HeadlessDriver driver;
  Program app(driver);
  app.Init();
  Dialog dialog(Rect(10, 5, 50, 15), "Test");
  dialog.Add<Button>(Rect(25, 7, 37, 9), "~J~a", cmYes);
  dialog.Add<Button>(Rect(2, 7, 14, 9), "~A~bbruch", cmCancel);
  // The "Ja" face on the screen: desktop row 1, dialog at (10, 5).
  constexpr int kFaceX = 10 + 25 + 1, kFaceY = 1 + 5 + 7;

  std::uint8_t enabledColour = 0;
  driver.Then([&] {
    enabledColour = driver.Screen().Attribute(kFaceX, kFaceY);
    View::DisableCommand(cmYes);
  });
  driver.Then([&] { EXPECT_NE(driver.Screen().Attribute(kFaceX, kFaceY), enabledColour); });
  driver.Key(kbAltJ);
  driver.Click(kFaceX, kFaceY);
  driver.Key(kbEsc);
  EXPECT_EQ(app.ExecView(&dialog), cmCancel);

  driver.Then([&] { View::EnableCommand(cmYes); });
  driver.Then([&] { EXPECT_EQ(driver.Screen().Attribute(kFaceX, kFaceY), enabledColour); });
  driver.Key(kbAltJ);
  EXPECT_EQ(app.ExecView(&dialog), cmYes);
}

}  // namespace
}  // namespace vk::tv
