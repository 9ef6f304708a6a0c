/*
 * Runs a small program with a two-entry menu bar on scripted keys and clicks and compares the
 * commands that reach its HandleEvent. Tests queue their input on the driver first; Run then puts
 * cmQuit behind it, runs the program until that command ends it and hands back what was recorded.
 * The set of disabled commands belongs to View and not to one program, so the fixture resets it
 * around each test.
 */
#include "tv/menu_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/menu.h"
#include "tv/program.h"

namespace vk::tv {
namespace {

constexpr std::uint16_t cmEins = 200, cmZwei = 201, cmDrei = 202, cmBeta = 203;

// A bar of " ~A~lpha " (a box: Eins with F3, Zwei disabled, Drei) and
// " ~B~eta " (a command), recording every command it is given.
class MenuApp : public Program {
 public:
  explicit MenuApp(Driver& driver) : Program(driver) {}
  MenuBar* InitMenuBar(const Rect& r) override {
    Rect bar = r;
    bar.b.y = bar.a.y + 1;
    return new MenuBar(
        bar, Menu{{MenuItem::Sub("~A~lpha", {MenuItem::Command("~E~ins", cmEins, kbF3, "F3"),
                                             MenuItem::Command("~Z~wei", cmZwei), MenuItem::Command("~D~rei", cmDrei)}),
                   MenuItem::Command("~B~eta", cmBeta)}});
  }
  void HandleEvent(Event& event) override {
    // The four numbers are consecutive, so a range check picks them out and keeps cmQuit out of
    // the record. It comes before the base class call, which may change the event.
    if (event.what == evCommand && event.message.command >= cmEins && event.message.command <= cmBeta)
      commands.push_back(event.message.command);
    Program::HandleEvent(event);
  }
  std::vector<std::uint16_t> commands;
};

struct MenuBarTest : ::testing::Test {
  HeadlessDriver driver;
  MenuApp app{driver};
  void SetUp() override {
    View::ResetCommands();
    app.Init();
    View::DisableCommand(cmZwei);
  }
  void TearDown() override { View::ResetCommands(); }
  std::vector<std::uint16_t> Run() {
    driver.Command(cmQuit);
    app.Run();
    EXPECT_TRUE(driver.Empty());
    return app.commands;
  }
};

TEST_F(MenuBarTest, KeysChooseItemsAndDisabledOnesCannotBeChosen) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::vector<std::uint16_t> chosen;
  };
  const std::vector<Case> cases{
      {"alt hot key then enter on the first item", {kbAltA, kbEnter}, {cmEins}},
      {"hot key inside the box", {kbAltA, CharKey('d')}, {cmDrei}},
      {"hot key of a disabled item", {kbAltA, CharKey('z'), kbEsc}, {}},
      {"down onto the last item", {kbAltA, kbDown, kbDown, kbEnter}, {cmDrei}},
      {"F10 then right to a command item", {kbF10, kbRight, kbEnter}, {cmBeta}},
      {"alt hot key of a command item", {kbAltB}, {cmBeta}},
      {"shortcut with no menu open", {kbF3}, {cmEins}},
      {"esc closes without a choice", {kbAltA, kbEsc}, {}},
  };
  for (const Case& c : cases) {
    // The same app serves every case, so choices of the case before would otherwise count again.
    app.commands.clear();
    for (std::uint16_t key : c.keys) driver.Key(key);
    EXPECT_EQ(Run(), c.chosen) << c.name;
    EXPECT_EQ(app.GetMenuBar()->OpenBox(), nullptr) << c.name;
  }
}

TEST_F(MenuBarTest, DisabledItemIsGreyedAndClicksChooseOrClose) {
  driver.Key(kbAltA);
  driver.Then([&] {
    const auto& screen = driver.Screen();
    int zwei = -1, drei = -1;
    for (int y = 1; y < 6; ++y) {
      if (screen.Text(y).find("Zwei") != std::string::npos) zwei = y;
      if (screen.Text(y).find("Drei") != std::string::npos) drei = y;
    }
    // A failed ASSERT leaves just this lambda, before row -1 could be read; the rest of the script
    // still runs.
    ASSERT_GT(zwei, 0);
    ASSERT_GT(drei, 0);
    // One cell past the first letter, since "Z" and "D" are hot keys with a colour of their own.
    // This compares the "w" with the "r" below it.
    const int x = static_cast<int>(screen.Text(zwei).find("Zwei")) + 1;
    EXPECT_NE(screen.Attribute(x, zwei), screen.Attribute(x, drei));
  });
  driver.Click(40, 15);                                  // beside the box: closed, nothing chosen
  driver.Click(app.GetMenuBar()->ItemColumn(1) + 2, 0);  // " Beta "
  EXPECT_EQ(Run(), (std::vector<std::uint16_t>{cmBeta}));
}

}  // namespace
}  // namespace vk::tv
