/*
 * Runs the GAL dialog on a headless screen with scripted keys, clicks and checks, while a
 * recording card logs the port accesses. The script is queued first and RunGalOperationDialog then
 * works through it, so each script must end with a step that closes the dialog. A check queued
 * with Then runs at its place in the script and sees the screen and the port log as they are at
 * that moment.
 */
#include "gal/console/gal_operation_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "eprom/console/start_commands.h"
#include "gal/console/gal_status_view.h"
#include "gal_test_card.h"
#include "tv/desktop.h"
#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace vk {
namespace {

// The dialog at (20, 8) of the desktop, which starts at screen row 1.
constexpr int kDialogX = 20, kDialogY = 9;
// The status field inside the dialog; the helpers below read 33 cells from here.
constexpr int kStatusX = kDialogX + 5, kStatusY = kDialogY + 2;

class GalDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { app.Init(); }
  // Without this, a dialog that closed too early would skip its remaining checks and still pass.
  void TearDown() override { EXPECT_FALSE(driver.ChecksLeft()) << "a scripted check was never reached"; }

  std::string StatusText() const { return driver.Screen().Text(kStatusY, kStatusX, kStatusX + 33); }
  std::uint8_t StatusAttribute() const { return driver.Screen().Attribute(kStatusX, kStatusY); }
  // Power-up writes a nonzero access byte to 0x285 and power-down writes 0, so the nonzero writes
  // count the chip sessions.
  int PowerUps() const {
    const auto values = card.OutsTo(0x285);
    return static_cast<int>(std::count_if(values.begin(), values.end(), [](int v) { return v != 0; }));
  }

  test::GalCardFixture card{0};  // every bit reads 1
  // Declared before app, which is built on it and so must be destroyed first.
  mutable tv::HeadlessDriver driver;
  tv::Program app{driver};
};

TEST_F(GalDialogTest, TitleByStartCommand) {
  for (const auto& [command, title] : {std::pair{cmStartRead, " GAL auslesen "},
                                       {cmStartVerify, " GAL vergleichen "},
                                       {cmStartProgram, " GAL programmieren "}}) {
    GalOperationDialog dialog(command);
    // The title itself has no outer blanks; they show only in the frame, where the check below
    // looks for them.
    EXPECT_EQ(dialog.Title(), std::string(title).substr(1, std::string(title).size() - 2));
    driver.Then([&, title = std::string(title)] {
      EXPECT_NE(driver.Screen().Text(kDialogY).find(title), std::string::npos) << driver.Screen().Utf8Text(kDialogY);
      EXPECT_NE(driver.Screen().Text(kDialogY + 5, kDialogX + 19, kDialogX + 29).find("Start"), std::string::npos);
      EXPECT_NE(driver.Screen().Text(kDialogY + 5, kDialogX + 4, kDialogX + 14).find("Abbruch"), std::string::npos);
    });
    driver.Key(tv::kbEsc);
    RunGalOperationDialog(command);
  }
}

TEST_F(GalDialogTest, StartRunsAgainAndTheDialogStaysOpenUntilAbbruch) {
  driver.Key(tv::kbEnter);  // the default button: Start
  driver.Then([&] {
    EXPECT_EQ(PowerUps(), 2);  // read, then verify
    EXPECT_EQ(StatusText(), "Vergleich OK" + std::string(21, ' '));
    EXPECT_EQ(StatusAttribute() & tv::kBlinkBit, 0);
  });
  driver.Key(tv::kbEnter);
  // The log is cumulative: a second read and verify bring the two sessions to four.
  driver.Then([&] { EXPECT_EQ(PowerUps(), 4); });
  driver.Click(kDialogX + 6, kDialogY + 5);  // "~A~bbruch"
  RunGalOperationDialog(cmStartRead);
  // An empty script shows that the dialog stayed open until the click.
  EXPECT_TRUE(driver.Empty());
  // All fuses of a kind 0 device, 32 * 64 + 64 + 82, because every bit reads 1.
  EXPECT_EQ(std::count(fuseMap.begin(), fuseMap.end(), 1), 2194);
}

TEST_F(GalDialogTest, TheCloseBoxOfItsFrameEndsIt) {
  driver.Key(tv::kbEnter);
  driver.Click(kDialogX + 3, kDialogY);
  RunGalOperationDialog(cmStartVerify);
  EXPECT_TRUE(driver.Empty());
  // Verify alone needs a single session, unlike read and program, which are followed by a verify.
  EXPECT_EQ(PowerUps(), 1);
}

TEST_F(GalDialogTest, DifferenceBlinksWithoutTheDollar) {
  card.bus.SetInValue(0x281, 0x00);  // an all-0 chip
  // The only set fuse, in column 2 of term 7; the chip reads 0 there, so the message names address
  // 2.
  fuseMap[2 * 32 + 7] = 1;
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_EQ(PowerUps(), 1);
    EXPECT_EQ(StatusText(), "Vergleich fehlerhaft bei Adr: 2  ");
    EXPECT_EQ(StatusAttribute(), 0x70 | tv::kBlinkBit);
    // The last of the 33 cells; the text ends at offset 30.
    EXPECT_EQ(driver.Screen().Attribute(kStatusX + 32, kStatusY), 0x70);  // blanks steady
  });
  driver.Key(tv::kbEsc);
  RunGalOperationDialog(cmStartVerify);
}

TEST_F(GalDialogTest, ProgramWritesTheChipThenVerifies) {
  driver.Key(tv::kbEnter);
  driver.Key(tv::kbEsc);
  RunGalOperationDialog(cmStartProgram);
  // One session to program and one to verify; the outcome of the verify is not checked here.
  EXPECT_EQ(PowerUps(), 2);
  EXPECT_EQ(card.OutsTo(0x282).front(), 0xF9);  // the erase row first
}

// A status view wider than its 40 characters on the desktop's first row
// (screen row 1): "$" makes the text blink, a longer text is cut.
TEST_F(GalDialogTest, StatusViewDrawsTheDollarRuleAndCutsAt40) {
  auto* view = new GalStatusView(tv::Rect(0, 0, 45, 1));
  app.GetDesktop()->Insert(view);
  view->SetText("$Auslesen");
  // No event loop runs in this test, so it draws the view and flushes the screen itself.
  view->DrawView();
  app.Flush();
  const tv::ScreenBuffer& screen = driver.Screen();
  EXPECT_EQ(screen.Text(1, 0, 45), "Auslesen" + std::string(37, ' '));
  EXPECT_NE(screen.Attribute(0, 1) & tv::kBlinkBit, 0);
  // "Auslesen" fills cells 0 to 7, so cell 8 is the first blank.
  EXPECT_EQ(screen.Attribute(8, 1), screen.Attribute(0, 1) & ~tv::kBlinkBit) << "the blanks do not blink";

  view->SetText(std::string(45, 'x'));
  view->DrawView();
  app.Flush();
  // The view is 45 wide, yet cells 40 to 44 stay blank.
  EXPECT_EQ(screen.Text(1, 0, 45), std::string(40, 'x') + std::string(5, ' '));
  EXPECT_EQ(screen.Attribute(0, 1) & tv::kBlinkBit, 0);
  // Taken out before deletion, so that the desktop keeps no pointer to a dead view.
  app.GetDesktop()->Remove(view);
  delete view;
}

}  // namespace
}  // namespace vk
