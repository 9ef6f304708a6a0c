#pragma once
// The real console on a terminal through ncursesw: the 80 x 25 screen at the
// top-left (a larger terminal shows the rest blank, a smaller one a short
// notice until it is resized), CP437 shown as Unicode, the 16 x 8 colours and
// blink, keys as the classic codes (see InputDecoder), xterm mouse with
// motion reports while a button is held, double clicks.
//
// Terminals it meets: without colours (vt100) the program draws with the
// monochrome palette, shown in reverse, bold and underline; under a locale
// whose character set is not UTF-8 frames are drawn with the terminal's own
// line-drawing set and other glyphs it cannot show with a plain replacement;
// a terminal that cannot address the cursor (dumb) is refused.
//
//   std::string error;
//   auto driver = TerminalDriver::Open(error);   // nullptr + German error text
//   App app(*driver); app.Run();
//   driver.reset();                               // restores the terminal
//
// Crash handlers call TerminalDriver::EmergencyRestore(), which is
// async-signal-safe (one write of a precomputed reset string, tcsetattr of
// the saved terminal modes).
#include <cstdint>
#include <memory>
#include <string>

#include "tv/driver.h"
#include "tv/input_decoder.h"

namespace vk::tv {

class TerminalDriver : public Driver {
 public:
  static std::unique_ptr<TerminalDriver> Open(std::string& error);
  ~TerminalDriver() override;

  ScreenBuffer& Screen() override { return screen_; }
  bool Poll(Event& event) override;
  // Blocks until input, a signal or a change of size: no wake-ups while idle.
  void Wait() override;
  // Also takes a pending change of size first, then shows the whole screen again.
  void Flush() override;
  bool Monochrome() const override { return monochrome_; }

  // Restores the terminal (also done by the destructor); idempotent.
  void Shutdown();
  static void EmergencyRestore();

 private:
  TerminalDriver() = default;
  bool Start(std::string& error);
  void BuildGlyphs();
  // The resize handler stops writing to the wake-up pipe, which is closed.
  void ReleaseWakePipe();
  // A terminal gone away (window closed, connection lost) whose hang-up
  // signal never reached the console, because a parent kept it: the hang-up
  // is raised here once, so that the console ends as on SIGHUP instead of
  // polling a dead terminal for ever.
  void NoticeHangUp();
  void MarkDoubleClick(Event& event);
  void TakeResize();
  void CheckSize();
  void DrawNotice();
  short PairFor(std::uint8_t attr) const;
  unsigned AttributesFor(std::uint8_t attr) const;

  ScreenBuffer screen_;
  ScreenBuffer shown_;
  std::unique_ptr<InputDecoder> decoder_;
  bool fullRedraw_ = true;
  bool tooSmall_ = false;
  bool started_ = false;
  bool richColours_ = false;  // 16 foreground colours without bold
  bool monochrome_ = false;
  bool utf8_ = true;
  bool hungUp_ = false;
  int wakePipe_[2] = {-1, -1};  // written by the resize handler
  long lastPressMs_ = -1000;
  Point lastPress_{-1, -1};
  // Under a locale that is not UTF-8: each CP437 code as the terminal's
  // line-drawing character, the locale's own character or a replacement.
  unsigned narrowGlyph_[256] = {};
};

}  // namespace vk::tv
