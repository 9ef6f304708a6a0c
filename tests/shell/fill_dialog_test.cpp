/*
 * Drives the fill dialog through queued keystrokes and compares the buffer, the settings and the
 * message boxes with what should result. Keys and checks are queued first, and RunFillDialog then
 * works through them in order, so a check sees the state left by the keys before it. Untouched
 * buffer bytes read FF, which is how the tests tell where a fill began and ended.
 */
#include "shell/fill_dialog.h"

#include "buffer_dialog_fixture.h"
#include "platform/cp437.h"

namespace vk {
namespace {

// The dialog at (19, 6) of the desktop, screen row 7.
constexpr int kDialogX = 19, kDialogY = 7;

using FillDialogTest = test::BufferDialogTest;

std::vector<int> Bytes(std::uint32_t from, int count) {
  std::vector<int> bytes;
  for (int i = 0; i < count; ++i) bytes.push_back(ReadBufferByte(from + static_cast<std::uint32_t>(i)));
  return bytes;
}

TEST_F(FillDialogTest, PatternRepeatsFromTheStartOfTheRangeAndTheViewShowsIt) {
  driver.Then([&] {
    EXPECT_NE(driver.Screen().Utf8Text(kDialogY).find("Speicherbereich füllen"), std::string::npos);
    EXPECT_EQ(Text(kDialogX + 5, kDialogY + 5, 4), "Data");
  });
  // The end address belongs to the range: 0 to 5 is six bytes, so byte 6 must still be FF.
  Fill({"0", "5", "AA BB"});
  driver.Key(tv::kbEnter);  // from the data line: the default button "~S~tart"
  driver.Then([&] {
    EXPECT_EQ(Bytes(0, 7), (std::vector<int>{0xAA, 0xBB, 0xAA, 0xBB, 0xAA, 0xBB, 0xFF}));
    EXPECT_EQ(FirstBufferLine().substr(0, 29), "00000   AA BB AA BB AA BB FF ");
  });
  // From the data line past "~S~tart" to "~A~bbruch", where the next Tab goes round to "from".
  driver.Key(tv::kbTab);
  driver.Key(tv::kbTab);
  // Four bytes for a three-byte pattern: it is cut off after its second AA.
  Fill({"10", "13", "AABBCC"});
  driver.Key(tv::kbEnter);
  driver.Then([&] { EXPECT_EQ(Bytes(0x10, 5), (std::vector<int>{0xAA, 0xBB, 0xCC, 0xAA, 0xFF})); });
  driver.Key(tv::kbTab);
  driver.Key(tv::kbTab);
  // The pattern runs on across 10000 instead of starting again: A at FFFE, B at FFFF, A at 10000.
  Fill({"FFFE", "10002", "#AB"});  // over the bank boundary
  driver.Key(tv::kbEnter);
  driver.Then([&] { EXPECT_EQ(Bytes(0xFFFD, 7), (std::vector<int>{0xFF, 'A', 'B', 'A', 'B', 'A', 0xFF})); });
  driver.Key(tv::kbEsc);
  RunFillDialog();
  EXPECT_TRUE(driver.Empty());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(settings.blockStart, 0xFFFE);
  EXPECT_EQ(settings.blockEnd, 0x10002);
  EXPECT_EQ(settings.fillData, "#AB");
}

TEST_F(FillDialogTest, FaultyDataIsRefusedAndNothingIsWritten) {
  Fill({"0", "FF", "A B"});
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "Fehler bei Eingabe");
    EXPECT_EQ(messages[0].second, 0x0401);
  });
  driver.Key(tv::kbEsc);
  RunFillDialog();
  EXPECT_EQ(Bytes(0, 2), (std::vector<int>{0xFF, 0xFF}));
  // Refused data is still kept, so the next opening can offer it for correction.
  EXPECT_EQ(settings.fillData, "A B");
}

TEST_F(FillDialogTest, ReversedRangeEmptyDataAndBareHashWriteNothing) {
  for (const auto& [from, to, data] : {std::tuple{"10", "F", "00"}, {"0", "F", ""}, {"0", "F", "#"}}) {
    Fill({from, to});
    driver.Key(tv::kbTab);
    // The line may still hold the last round's data, and typing an empty string would leave that
    // in place.
    driver.Key(tv::CtrlCode('y'));
    driver.Type(data);
    driver.Key(tv::kbEnter);
    driver.Key(tv::kbEsc);
    RunFillDialog();
    EXPECT_TRUE(driver.Empty());
    EXPECT_EQ(Bytes(0, 0x11), std::vector<int>(0x11, 0xFF)) << from << " " << to << " " << data;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(FillDialogTest, OutOfRangeAddressFillsNothing) {
  // 20000 is one past the last address, 1FFFF.
  Fill({"0", "20000", "00"});
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "Eingabe nur von 0 bis 1FFFF.");
  });
  driver.Key(tv::kbEsc);
  RunFillDialog();
  EXPECT_EQ(Bytes(0, 1), std::vector<int>{0xFF});
}

TEST_F(FillDialogTest, OpensWithTheLastDataOnAbbruch) {
  settings.fillData = "12 34";
  driver.Then([&] { EXPECT_EQ(Text(kDialogX + 6, kDialogY + 6, 5), "12 34"); });
  driver.Key(tv::kbEnter);  // the focused "~A~bbruch"
  RunFillDialog();
  EXPECT_TRUE(driver.Empty());
  EXPECT_EQ(Bytes(0, 1), std::vector<int>{0xFF});
  EXPECT_EQ(settings.fillData, "12 34");
}

}  // namespace
}  // namespace vk
