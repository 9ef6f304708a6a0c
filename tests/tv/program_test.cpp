#include "tv/program.h"

#include <gtest/gtest.h>

#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/headless_driver.h"
#include "tv/menu_bar.h"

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

constexpr std::uint16_t cmChip = 200, cmToggle = 201;

// Enables or disables a command in its idle work, as the console greys its
// chip commands while no chip type is chosen.
class IdleGreyingApp : public Program {
 public:
  explicit IdleGreyingApp(Driver& d) : Program(d) { Init(); }
  MenuBar* InitMenuBar(const Rect& r) override {
    return new MenuBar(r, Menu{{MenuItem::Command("~L~eertest", cmChip)}});
  }
  void HandleEvent(Event& e) override {
    Program::HandleEvent(e);
    if (e.what == evCommand && e.message.command == cmToggle) enabled_ = !enabled_;
  }
  void Idle() override {
    if (enabled_)
      EnableCommands({cmChip});
    else
      DisableCommands({cmChip});
    Program::Idle();
  }

 private:
  bool enabled_ = false;
};

TEST(ProgramTest, CommandSetChangesGoOutInTheSameFlushAsTheScreen) {
  HeadlessDriver driver;
  IdleGreyingApp app(driver);
  constexpr int kItemX = 3;  // the "e" of " Leertest "
  driver.Then([&] {
    // The very first screen the terminal gets already shows the item greyed.
    EXPECT_EQ(driver.Flushes(), 1);
    EXPECT_EQ(driver.Shown().Attribute(kItemX, 0), 0x78);
  });
  driver.Command(cmToggle);
  driver.Then([&] {
    EXPECT_EQ(driver.Flushes(), 2);
    EXPECT_EQ(driver.Shown().Attribute(kItemX, 0), 0x70);
  });
  driver.Command(cmQuit);
  app.Run();
}

}  // namespace
}  // namespace vk::tv
