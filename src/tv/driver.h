#pragma once
// What the program needs of a screen and an input source. Two drivers exist:
// TerminalDriver (ncursesw, the real console) and HeadlessDriver (tests).
#include "tv/event.h"
#include "tv/screen_buffer.h"

namespace vk::tv {

class Driver {
 public:
  virtual ~Driver() = default;
  // The cells the views draw into.
  virtual ScreenBuffer& Screen() = 0;
  // Takes the next input event without waiting; false when there is none.
  virtual bool Poll(Event& event) = 0;
  // Called by a loop that found no event (after the idle work and the flush):
  // waits until input may be there, or a signal or a change of the screen's
  // size needs the program.
  virtual void Wait() = 0;
  // Shows the screen buffer and its cursor.
  virtual void Flush() = 0;
  // The screen shows no colours: the program draws with the monochrome palette.
  virtual bool Monochrome() const { return false; }
};

}  // namespace vk::tv
