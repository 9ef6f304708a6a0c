#include "shell/checksum_dialog.h"

#include <algorithm>

#include "buffer_dialog_fixture.h"
#include "shell/fill_dialog.h"

namespace vk {
namespace {

// The dialog at (19, 6) of the desktop, screen row 7; the result line at
// (5, 6), whose columns from 26 on lie under the "~A~bbruch" button, the
// CRC-32 line below it.
constexpr int kDialogX = 19, kDialogY = 7;
// 21 columns from column 5 end just before column 26, so the button's cells are not read as part
// of the result.
constexpr int kResultX = kDialogX + 5, kResultY = kDialogY + 6, kResultShown = 21;

class ChecksumDialogTest : public test::BufferDialogTest {
 protected:
  std::string Result() const { return Text(kResultX, kResultY, kResultShown); }
  std::string Crc() const { return Text(kResultX, kResultY + 1, kResultShown); }
};

// The screen text has a fixed width, so the expected text is filled with blanks to match. This
// also shows that nothing of a longer, older result remains.
std::string Padded(std::string text) {
  text.resize(kResultShown, ' ');
  return text;
}

TEST_F(ChecksumDialogTest, SumsTheRangeModulo65536) {
  struct Case {
    const char* from;
    const char* to;
    const char* shown;
    const char* crc;  // what zlib's crc32 gives for the same bytes
  };
  driver.Then([&] {
    EXPECT_NE(Text(kDialogX, kDialogY, 42).find("Checksumme berechnen"), std::string::npos);
    EXPECT_EQ(Result(), Padded(""));
    EXPECT_EQ(Crc(), Padded(""));
  });
  for (const Case& c : {Case{"0", "FF", "Checksumme: FF00", "CRC-32:     FEA8A821"},
                        Case{"0", "0", "Checksumme: 00FF", "CRC-32:     FF000000"},
                        Case{"0", "1FFFF", "Checksumme: 0000", "CRC-32:     154803CC"},
                        // 1 + 2 + ... + 16 over the bank boundary
                        Case{"FFF8", "10007", "Checksumme: 0088", "CRC-32:     094C80F1"}}) {
    if (c.from == std::string("FFF8")) {
      driver.Then([] {
        for (std::uint8_t i = 0; i < 16; ++i) WriteBufferByte(0xFFF8u + i, static_cast<std::uint8_t>(i + 1));
      });
    }
    Fill({c.from, c.to});
    driver.Key(tv::kbEnter);  // from the "to" line: the default button "~B~erechnen"
    driver.Then([&, c] {
      EXPECT_EQ(Result(), Padded(c.shown)) << c.from << ".." << c.to;
      EXPECT_EQ(Crc(), Padded(c.crc)) << c.from << ".." << c.to;
    });
    driver.Key(tv::kbTab);  // onto "~B~erechnen"; the next Tab goes round to "from" again
    driver.Key(tv::kbTab);
  }
  driver.Key(tv::kbEsc);
  RunChecksumDialog();
  EXPECT_TRUE(driver.Empty());
}

TEST_F(ChecksumDialogTest, WaitTextIsShownBeforeTheSum) {
  Fill({"0", "1FFFF"});
  driver.Key(tv::kbEnter);
  driver.Key(tv::kbEsc);
  RunChecksumDialog();
  // The sum later overwrites the wait text, so it has to be looked up among the recorded screens.
  const auto wait = std::find_if(driver.shown.begin(), driver.shown.end(),
                                 [](const std::string& s) { return s.find("Bitte warten") != std::string::npos; });
  ASSERT_NE(wait, driver.shown.end());
  // The colon matters: the dialog's title also contains "Checksumme" and is on the screen all the
  // time.
  EXPECT_EQ(wait->find("Checksumme: "), std::string::npos);
}

TEST_F(ChecksumDialogTest, ReversedOrRefusedRangeGivesNoSum) {
  Fill({"0", "FF"});
  driver.Key(tv::kbEnter);
  driver.Key(tv::kbTab);  // round to "from" again, as after every sum
  driver.Key(tv::kbTab);
  Fill({"100", "FF"});
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_EQ(Result(), Padded(""));
    EXPECT_EQ(Crc(), Padded("")) << "no CRC-32 of the range before";
  });
  driver.Key(tv::CtrlCode('y'));  // the "to" line still has the focus: cleared, then one past the buffer
  driver.Type("20000");
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "Eingabe nur von 0 bis 1FFFF.");
    EXPECT_EQ(Result(), Padded(""));
  });
  driver.Key(tv::kbEsc);
  RunChecksumDialog();
  EXPECT_TRUE(driver.Empty());
}

TEST_F(ChecksumDialogTest, OpensOnAbbruchAndKeepsTheRangeHoweverItEnds) {
  settings.blockStart = 0x10;
  settings.blockEnd = 0x20;
  driver.Then([&] {
    EXPECT_EQ(Text(kDialogX + 6, kDialogY + 3, 5), "00010");
    EXPECT_EQ(Text(kDialogX + 16, kDialogY + 3, 5), "00020");
  });
  driver.Key(tv::kbEnter);  // the focused "~A~bbruch" takes Enter
  RunChecksumDialog();
  EXPECT_TRUE(driver.Empty());

  // Esc abandons the dialog but not the range: both lines are stored all the same.
  Fill({"123", "4567"});
  driver.Key(tv::kbEsc);
  RunChecksumDialog();
  EXPECT_EQ(settings.blockStart, 0x123);
  EXPECT_EQ(settings.blockEnd, 0x4567);

  Fill({"AB"});
  driver.Click(kDialogX + 3, kDialogY);  // the close box
  RunChecksumDialog();
  EXPECT_TRUE(driver.Empty());
  EXPECT_EQ(settings.blockStart, 0xAB);
}

TEST_F(ChecksumDialogTest, RangeIsSharedWithTheFillDialog) {
  Fill({"1000", "1FFF"});
  driver.Key(tv::kbEsc);
  RunChecksumDialog();
  // The fill dialog must open with the range typed into the checksum dialog. It then gets another
  // range, which the checksum dialog has to show in turn, so the sharing is checked in both
  // directions.
  driver.Then([&] {
    EXPECT_EQ(Text(kDialogX + 6, kDialogY + 3, 5), "01000");
    EXPECT_EQ(Text(kDialogX + 16, kDialogY + 3, 5), "01FFF");
  });
  Fill({"2000", "2FFF"});
  driver.Key(tv::kbEsc);
  RunFillDialog();
  driver.Then([&] {
    EXPECT_EQ(Text(kDialogX + 6, kDialogY + 3, 5), "02000");
    EXPECT_EQ(Text(kDialogX + 16, kDialogY + 3, 5), "02FFF");
  });
  driver.Key(tv::kbEsc);
  RunChecksumDialog();
  EXPECT_TRUE(driver.Empty());
}

}  // namespace
}  // namespace vk
