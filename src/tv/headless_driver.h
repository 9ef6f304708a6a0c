#pragma once
// The driver for tests: a script of input events and callbacks in, the screen
// buffer out. Nothing is shown anywhere.
//
//   HeadlessDriver driver;
//   Program app(driver);
//   app.Init();
//   driver.Type("7000");
//   driver.Key(kbEnter);
//   driver.Then([&] { EXPECT_EQ(driver.Screen().Text(10, 20, 27), "Fehler "); });
//   driver.Key(kbEsc);
//   app.ExecView(dialog);
//
// Script entries are taken in order. Before each callback the program is
// given one empty poll (it runs its Idle work, as between real key strokes),
// then the callback runs at that point of the queue. A single GetEvent on an
// empty script returns evNothing; a loop that waits for input (a modal run,
// Program::Run, mouse tracking) on an empty script throws
// HeadlessDriver::Exhausted with the screen in its message, so a test that
// forgot to close a dialog fails instead of hanging.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "tv/driver.h"

namespace vk::tv {

class HeadlessDriver : public Driver {
 public:
  struct Exhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  ScreenBuffer& Screen() override { return screen_; }
  bool Poll(Event& event) override;
  void Wait() override;
  // Counts, and keeps the screen as it went out.
  void Flush() override {
    ++flushes_;
    shown_ = screen_;
  }

  // --- script ---
  void Key(std::uint16_t keyCode);
  // Each CP437 character as its key (see CharKey).
  void Type(const std::string& cp437);
  // Press and release of the left button at screen position (x, y).
  void Click(int x, int y, bool doubleClick = false);
  void MouseDown(int x, int y, bool doubleClick = false);
  void MouseMove(int x, int y);  // with the button held
  void MouseUp(int x, int y);
  void Command(std::uint16_t command);
  void Push(const Event& event);
  void Then(std::function<void()> callback);

  bool Empty() const { return script_.empty(); }
  // True while a callback of the script has not run: a check the test never
  // reached, because what it drove ended before it.
  bool ChecksLeft() const;
  int Flushes() const { return flushes_; }
  // The screen as the last Flush showed it (what a terminal would show).
  const ScreenBuffer& Shown() const { return shown_; }

 private:
  struct Entry {
    Event event;
    std::function<void()> callback;
    bool idleGiven = false;
  };
  ScreenBuffer screen_;
  ScreenBuffer shown_;
  std::deque<Entry> script_;
  int flushes_ = 0;
};

}  // namespace vk::tv
