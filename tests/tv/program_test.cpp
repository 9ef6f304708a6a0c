#include "tv/program.h"

#include <gtest/gtest.h>

#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/headless_driver.h"

namespace vk::tv {
namespace {

TEST(ProgramTest, DesktopFillsRowsOneToTwentyThreeWithThePattern) {
  HeadlessDriver driver;
  Program app(driver);
  app.Init();
  EXPECT_EQ(driver.Screen().Char(0, 1), Desktop::kPattern);
  EXPECT_EQ(driver.Screen().Attribute(79, 23), 0x71);
}

// Counts its deletion; refuses to be opened when told to.
class CountedDialog : public Dialog {
 public:
  CountedDialog(bool refuse, int& deleted) : Dialog(Rect(10, 5, 40, 12), "Test"), refuse_(refuse), deleted_(deleted) {}
  ~CountedDialog() override { ++deleted_; }
  bool Valid(std::uint16_t command) override { return !(refuse_ && command == cmValid) && Dialog::Valid(command); }

 private:
  bool refuse_;
  int& deleted_;
};

TEST(ProgramTest, ExecDialogRunsAnAcceptedDialogAndDeletesEitherKind) {
  HeadlessDriver driver;
  Program app(driver);
  app.Init();
  int deleted = 0;
  driver.Then([&] {
    EXPECT_EQ(deleted, 0);
    app.PutEvent(Event::Command(cmOK));
  });
  EXPECT_EQ(app.ExecDialog(new CountedDialog(false, deleted)), cmOK);
  EXPECT_EQ(deleted, 1);

  EXPECT_EQ(app.ExecDialog(new CountedDialog(true, deleted)), cmCancel);
  EXPECT_EQ(deleted, 2);
}

}  // namespace
}  // namespace vk::tv
