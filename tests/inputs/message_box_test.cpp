/*
 * Opens real message boxes on a headless screen and checks title, button places, answers, focus
 * colours and text layout, then the placeholder expansion by itself. Each box test first queues a
 * script on the driver, Then for a check and Key for a keystroke, and only then calls MessageBox,
 * which plays the script while the box is open. A script therefore has to end with a key that
 * closes the box. Row and Attr read the screen in coordinates relative to the box.
 */
#include "inputs/message_box.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace vk {
namespace {

// The box is 40 x 9, centred on the 80 x 23 desktop (screen rows 1..23):
// left (80 - 40) / 2 = 20, top 1 + (23 - 9) / 2 = 8.
constexpr int kLeft = 20, kTop = 8;

struct MessageBoxTest : ::testing::Test {
  tv::HeadlessDriver driver;
  tv::Program app{driver};
  void SetUp() override { app.Init(); }
  // A check that never ran would let its test pass without testing anything, so a leftover one is
  // a failure.
  void TearDown() override { EXPECT_FALSE(driver.ChecksLeft()) << "a scripted check was never reached"; }

  // The end column is exclusive: row 0 reads the 40 cells 20 to 59 of screen row 8.
  std::string Row(int boxRow) { return driver.Screen().Text(kTop + boxRow, kLeft, kLeft + 40); }
  std::uint8_t Attr(int boxCol, int boxRow) { return driver.Screen().Attribute(kLeft + boxCol, kTop + boxRow); }
};

TEST_F(MessageBoxTest, TitleFollowsTheKind) {
  struct {
    std::uint16_t options;
    const char* title;
  } table[] = {{0x0400, " Warnung "}, {0x0401, " Fehler "}, {0x0402, " Information "}, {0x0403, ""}};
  for (const auto& t : table) {
    SCOPED_TRACE(t.options);
    driver.Then([&] {
      std::string top = Row(0);
      EXPECT_EQ(top.front(), '\xC9');
      EXPECT_EQ(top.back(), '\xBB');
      if (*t.title) {
        // The title's two padding blanks are left out of the centring, and find gives the place of
        // the leading blank: "Warnung" has 7 letters, (40 - 7) / 2 = 16, less 1 is 15.
        EXPECT_EQ(top.find(t.title), (40 - (std::string(t.title).size() - 2)) / 2 - 1);
      } else {
        EXPECT_EQ(top.substr(5, 30), std::string(30, '\xCD'));  // a bare frame line
      }
    });
    driver.Key(tv::kbEsc);
    EXPECT_EQ(MessageBox("Text", {}, t.options), tv::cmCancel);
  }
}

TEST_F(MessageBoxTest, ButtonsStandCentredOnRowSix) {
  // Each button is a 9-column face and a shadow column; the title is centred on the face.
  struct Placed {
    std::uint16_t options;
    std::vector<std::pair<int, std::string>> faces;  // box column, face text
  };
  // Face and shadow take 10 columns and two buttons stand 2 apart: (40 - 22) / 2 = 9 and 9 + 12 =
  // 21. A single button starts at (40 - 10) / 2 = 15.
  const Placed table[] = {
      {0x0301, {{9, "   Ja    "}, {21, "  Nein   "}}},
      {0x0401, {{15, "   OK    "}}},
      {0x0300, {{9, "   Ja    "}, {21, "  Nein   "}}},
      {0x0400, {{15, "   OK    "}}},
  };
  for (const Placed& p : table) {
    SCOPED_TRACE(p.options);
    driver.Then([&] {
      // Column 2 lies left of every button, so it samples the bare box colour.
      std::uint8_t background = Attr(2, 6);
      for (const auto& [col, face] : p.faces) {
        SCOPED_TRACE(face);
        EXPECT_EQ(driver.Screen().Text(kTop + 6, kLeft + col, kLeft + col + 9), face);
        EXPECT_NE(Attr(col, 6), background);
        EXPECT_EQ(Attr(col - 1, 6), background);
        EXPECT_EQ(driver.Screen().Char(kLeft + col + 9, kTop + 6), 0xDC);  // shadow
      }
    });
    driver.Key(tv::kbEsc);
    MessageBox("Text", {}, p.options);
  }
}

TEST_F(MessageBoxTest, FirstButtonHasTheFocusAndKeysAnswer) {
  struct {
    std::vector<std::uint16_t> keys;
    std::uint16_t result;
  } table[] = {
      {{tv::kbEnter}, tv::cmYes},
      {{tv::kbTab, tv::kbEnter}, tv::cmNo},
      {{tv::kbSpace}, tv::cmYes},
      {{tv::kbEsc}, tv::cmCancel},
      {{static_cast<std::uint16_t>(tv::CharKey('n'))}, tv::cmNo},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.result);
    for (auto key : t.keys) driver.Key(key);
    EXPECT_EQ(MessageBox("Weiter?", {}, 0x0301), t.result);
  }
  driver.Key(tv::kbEnter);
  EXPECT_EQ(MessageBox("Fertig", {}, 0x0401), tv::cmOK);
}

TEST_F(MessageBoxTest, FocusedButtonIsDrawnFocused) {
  // The checks fill these by reference while MessageBox runs, so they can only be compared after
  // it returns.
  std::uint8_t ja1 = 0, nein1 = 0, ja2 = 0, nein2 = 0;
  driver.Then([&] {
    ja1 = Attr(9, 6);
    nein1 = Attr(21, 6);
  });
  driver.Key(tv::kbTab);
  driver.Then([&] {
    ja2 = Attr(9, 6);
    nein2 = Attr(21, 6);
  });
  driver.Key(tv::kbEsc);
  MessageBox("?", {}, 0x0301);
  EXPECT_NE(ja1, nein1);
  EXPECT_EQ(ja1, nein2);
  EXPECT_EQ(nein1, ja2);
}

TEST_F(MessageBoxTest, TextIsFilledAndBrokenInsideItsArea) {
  driver.Then([&] {
    EXPECT_EQ(Row(2).substr(3, 35), "Eingabe nur von -5 bis 1F.         ");
    EXPECT_EQ(Row(3).substr(3, 35), std::string(35, ' '));
  });
  driver.Key(tv::kbEsc);
  MessageBox("Eingabe nur von %D bis %X.", {-5, 0x1F}, 0x0401);

  const std::string longText = platform::Cp437("Die Datei ist nicht vorhanden oder kann nicht gelesen werden.");
  driver.Then([&] {
    // The words up to "oder " fill the 35 columns exactly, so "kann" must start the next row.
    EXPECT_EQ(Row(2).substr(3, 35), "Die Datei ist nicht vorhanden oder ");
    EXPECT_EQ(Row(3).substr(3, 35).rfind("kann nicht gelesen werden.", 0), 0u);
    EXPECT_EQ(Row(2).substr(0, 3), Row(1).substr(0, 3));  // nothing left of column 3
  });
  driver.Key(tv::kbEsc);
  MessageBox(longText, {}, 0x0401);
}

TEST(FormatMessageTest, PlaceholdersTakeTheParametersInOrder) {
  EXPECT_EQ(FormatMessage("Eingabe nur von %X bis %X.", {0, 0x6FFFF}), "Eingabe nur von 0 bis 6FFFF.");
  EXPECT_EQ(FormatMessage("Eingabe nur von %D.00 bis %D.00.", {0, 100}), "Eingabe nur von 0.00 bis 100.00.");
  // The same -1 is signed for %D and 32 bits unsigned for %X.
  EXPECT_EQ(FormatMessage("%D %X", {-1, -1}), "-1 FFFFFFFF");
  // A percent sign before any other character is plain text and needs no parameter.
  EXPECT_EQ(FormatMessage("100% fertig", {}), "100% fertig");
}

}  // namespace
}  // namespace vk
