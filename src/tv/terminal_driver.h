#pragma once
// The real console on a terminal through ncursesw: the 80 x 25 screen at the
// top-left (a larger terminal shows the rest blank, a smaller one a short
// notice until it is resized), CP437 shown as Unicode, the 16 x 8 colours and
// blink, keys as the classic codes (ESC + letter = Alt-letter, quick Esc),
// xterm mouse with motion reports while a button is held, double clicks.
//
//   std::string error;
//   auto driver = TerminalDriver::Open(error);   // nullptr + German error text
//   App app(*driver); app.Run();
//   driver.reset();                               // restores the terminal
//
// Crash handlers call TerminalDriver::EmergencyRestore(), which is
// async-signal-safe (one write of a precomputed reset string, tcsetattr of
// the saved terminal modes).
#include <cwchar>
#include <deque>
#include <memory>
#include <string>

#include "tv/driver.h"

namespace vk::tv {

class TerminalDriver : public Driver {
 public:
  static std::unique_ptr<TerminalDriver> Open(std::string& error);
  ~TerminalDriver() override;

  ScreenBuffer& Screen() override { return screen_; }
  bool Poll(Event& event) override;
  void Wait() override;
  void Flush() override;

  // Restores the terminal (also done by the destructor); idempotent.
  void Shutdown();
  static void EmergencyRestore();

 private:
  TerminalDriver() = default;
  bool Start(std::string& error);
  bool ReadKey(Event& event);
  // A terminal gone away (window closed, connection lost) whose hang-up
  // signal never reached the console, because a parent kept it: the hang-up
  // is raised here once, so that the console ends as on SIGHUP instead of
  // polling a dead terminal for ever.
  void NoticeHangUp();
  bool ReadMouse();
  void CheckSize();
  void DrawNotice();
  short PairFor(std::uint8_t attr);

  ScreenBuffer screen_;
  ScreenBuffer shown_;
  bool fullRedraw_ = true;
  bool tooSmall_ = false;
  bool started_ = false;
  bool richColours_ = false;  // 16 foreground colours without bold
  bool buttonDown_ = false;
  bool hungUp_ = false;
  std::uint8_t heldButtons_ = 0;
  long lastPressMs_ = -1000;
  Point lastPress_{-1, -1};
  // A key read after ESC that made no Alt-letter, character or special key
  // alike: its wget_wch result and code, taken by the next read.
  bool keyPending_ = false;
  int pendingKind_ = 0;
  wint_t pendingChar_ = 0;
  std::deque<Event> mouseQueue_;  // mouse reports read but not yet taken
};

}  // namespace vk::tv
