#include "shell/address_dialog.h"

#include "buffer_dialog_fixture.h"

namespace vk {
namespace {

// The dialog at (19, 8) of the desktop, which starts at screen row 1; its
// address line at (5, 3) shows its text from the line's second column.
constexpr int kDialogX = 19, kDialogY = 9;
constexpr int kLineX = kDialogX + 6, kLineY = kDialogY + 3;

using AddressDialogTest = test::BufferDialogTest;

TEST_F(AddressDialogTest, OkMovesTheEditorToThePageOfTheAddress) {
  position.cursor = 0x345;
  position.top = 0x300;
  driver.Then([&] {
    EXPECT_NE(Text(kDialogX, kDialogY, 42).find("Adresse eingeben"), std::string::npos);
    EXPECT_EQ(Text(kDialogX + 5, kDialogY + 2, 7), "Adresse");
    EXPECT_EQ(Text(kLineX, kLineY, 5), "00345");
    // The address line has the focus: its text is selected, typing replaces it.
    EXPECT_EQ(driver.Screen().cursor.y, kLineY);
  });
  driver.Type("1234");
  driver.Key(tv::kbEnter);
  RunAddressDialog();
  EXPECT_TRUE(driver.Empty());
  EXPECT_EQ(position.cursor, 0x1234);
  EXPECT_EQ(position.top, 0x1200);
  app.Flush();
  EXPECT_EQ(FirstBufferLine().substr(0, 5), "01200");
  EXPECT_EQ(Text(2, 2, 5), "01234");  // the cursor address of the view
}

TEST_F(AddressDialogTest, RangeIsCheckedAndCancelChangesNothing) {
  position.cursor = 0x345;
  position.top = 0x300;
  driver.Type("20000");  // one past the buffer
  driver.Key(tv::kbEnter);
  driver.Then([&] {
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "Eingabe nur von 0 bis 1FFFF.");
    EXPECT_EQ(messages[0].second, mfError | mfOKButton);
  });
  driver.Type("1FFFF");
  driver.Key(tv::kbEsc);
  RunAddressDialog();
  EXPECT_TRUE(driver.Empty());
  EXPECT_EQ(position.cursor, 0x345);
  EXPECT_EQ(position.top, 0x300);

  driver.Type("1FFFF");
  driver.Click(kDialogX + 30, kDialogY + 3);  // "~A~bbruch"
  RunAddressDialog();
  EXPECT_TRUE(driver.Empty());
  EXPECT_EQ(position.cursor, 0x345);
}

TEST_F(AddressDialogTest, LastAddressOfTheBufferIsAccepted) {
  driver.Type("1ffff");
  driver.Key(tv::kbEnter);
  RunAddressDialog();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(position.cursor, kEnd);
  EXPECT_EQ(position.top, 0x1FF00);
}

}  // namespace
}  // namespace vk
