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
  // Called by a loop that found no event: waits until input may be there
  // (at most a short while, so that idle work keeps running).
  virtual void Wait() = 0;
  // Shows the screen buffer and its cursor.
  virtual void Flush() = 0;
};

}  // namespace vk::tv
