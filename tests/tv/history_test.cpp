/*
 * Checks the store of earlier input texts, first by direct calls and then through a dialog whose
 * name line has a history button. The store is shared by the whole process and keeps one list for
 * each id, so the tests clear it before they start. The dialog tests queue keys, clicks and screen
 * checks in the driver first; Run then plays them, and the store carries over from one Run to the
 * next.
 */
#include "tv/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/headless_driver.h"
#include "tv/input_line.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace vk::tv {
namespace {

constexpr std::uint16_t kNames = 7;
constexpr std::uint16_t kOther = 8;

using Texts = std::vector<std::string>;

TEST(HistoryStore, NewestFirstWithoutDoublesEmptyTextsLeftOutAtMostTwenty) {
  HistoryClear();
  HistoryAdd(kNames, "a.hex");
  HistoryAdd(kNames, "b.hex");
  HistoryAdd(kNames, "");
  // Adding a text again moves it to the front: a, b, a leaves a, b.
  HistoryAdd(kNames, "a.hex");
  HistoryAdd(kOther, "c.bin");
  EXPECT_EQ(HistoryList(kNames), (Texts{"a.hex", "b.hex"}));
  EXPECT_EQ(HistoryList(kOther), (Texts{"c.bin"}));
  EXPECT_EQ(HistoryList(9), Texts{});

  // With "c.bin" already there this makes 26 texts for 20 places, so "c.bin" and n0 to n4 drop out
  // and n24 to n5 remain.
  for (int i = 0; i < 25; ++i) HistoryAdd(kOther, "n" + std::to_string(i));
  const Texts kept = HistoryList(kOther);
  ASSERT_EQ(kept.size(), 20u);
  EXPECT_EQ(kept.front(), "n24");
  EXPECT_EQ(kept.back(), "n5");
}

// A dialog at (10, 5) of the desktop (screen row 6): a name line with its
// history button at (22, 2), a second line below, and "Ok".
struct HistoryDialogTest : ::testing::Test {
  HeadlessDriver driver;
  Program app{driver};
  static constexpr int kLineRow = 6 + 2;
  // The button covers screen columns 32 to 34 (10 + 22 up to, but not including, 10 + 25); 33 is
  // its middle cell.
  static constexpr int kButtonX = 10 + 23;

  void SetUp() override {
    HistoryClear();
    app.Init();
  }
  void TearDown() override {
    // Checks run only when the script reaches them, so one left over would otherwise let a test
    // pass without having looked.
    EXPECT_FALSE(driver.ChecksLeft()) << "a scripted check was never reached";
    HistoryClear();
  }

  // Runs one dialog over the scripted events and gives back the name line's
  // text as it ended.
  std::string Run(std::uint16_t* ended = nullptr) {
    Dialog dialog(Rect(10, 5, 50, 15), "Namen");
    auto* name = dialog.Add<InputLine>(Rect(2, 2, 22, 3), 20);
    dialog.Add<History>(Rect(22, 2, 25, 3), name, kNames);
    dialog.Add<InputLine>(Rect(2, 4, 22, 5), 20);
    dialog.Add<Button>(Rect(20, 6, 30, 8), "~O~k", cmOK, bfDefault);
    name->Select();
    // The script must end the dialog; every event has to be queued before this call.
    const std::uint16_t result = app.ExecView(&dialog);
    if (ended != nullptr) *ended = result;
    return name->Text();
  }
};

TEST_F(HistoryDialogTest, TextIsRecordedWhenAButtonIsPressedOrTheLineLosesTheFocus) {
  driver.Type("eins.hex");
  driver.Key(kbEnter);
  Run();
  EXPECT_EQ(HistoryList(kNames), Texts{"eins.hex"});

  driver.Type("zwei.hex");
  // Leaving the line records the text at once, so the Esc that follows cancels the dialog but not
  // the record.
  driver.Key(kbTab);
  driver.Key(kbEsc);
  Run();
  EXPECT_EQ(HistoryList(kNames), (Texts{"zwei.hex", "eins.hex"}));
}

TEST_F(HistoryDialogTest, DownDropsTheListUnderTheLineAndEnterTakesTheFocusedText) {
  HistoryAdd(kNames, "alt.hex");
  HistoryAdd(kNames, "neu.hex");
  driver.Type("jetzt.hex");
  driver.Key(kbDown);  // records the typed text and opens the list on it
  driver.Then([&] {
    const std::string rows = driver.Screen().Text(kLineRow) + "|" + driver.Screen().Text(kLineRow + 1) + "|" +
                             driver.Screen().Text(kLineRow + 2);
    EXPECT_NE(driver.Screen().Text(kLineRow).find("jetzt.hex"), std::string::npos) << rows;
    EXPECT_NE(driver.Screen().Text(kLineRow + 1).find("neu.hex"), std::string::npos) << rows;
    EXPECT_NE(driver.Screen().Text(kLineRow + 2).find("alt.hex"), std::string::npos) << rows;
  });
  // The list reads jetzt, neu, alt with the first focused, so two steps reach "alt.hex".
  driver.Key(kbDown);
  driver.Key(kbDown);
  driver.Key(kbEnter);
  // The two blanks matter: "alt.hex" is two characters shorter than "jetzt.hex", whose end must be
  // gone from the line.
  driver.Then([&] { EXPECT_NE(driver.Screen().Text(kLineRow).find("alt.hex  "), std::string::npos); });
  driver.Type("x");  // the chosen text is selected whole: typing replaces it
  driver.Key(kbEnter);
  std::uint16_t ended = 0;
  EXPECT_EQ(Run(&ended), "x");
  EXPECT_EQ(ended, cmOK);
  // "alt.hex" stays last, for it was replaced by "x" before the line was recorded again.
  EXPECT_EQ(HistoryList(kNames), (Texts{"x", "jetzt.hex", "neu.hex", "alt.hex"}));
}

TEST_F(HistoryDialogTest, EscClosesTheListWithoutAChangeAndAClickOnTheButtonOpensIt) {
  HistoryAdd(kNames, "alt.hex");
  driver.Type("neu.hex");
  driver.Key(kbDown);
  driver.Key(kbDown);
  driver.Key(kbEsc);
  driver.Then([&] { EXPECT_EQ(driver.Screen().Text(kLineRow + 2).find("alt.hex"), std::string::npos); });
  driver.Click(kButtonX, kLineRow);
  // The reopened list starts on "neu.hex" again, so one step reaches "alt.hex"; the first Enter
  // takes it and the second presses "Ok".
  driver.Key(kbDown);
  driver.Key(kbEnter);
  driver.Key(kbEnter);
  EXPECT_EQ(Run(), "alt.hex");
}

}  // namespace
}  // namespace vk::tv
