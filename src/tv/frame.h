#pragma once
// The border of a window: double lines while the window is active, single
// lines otherwise; the title centred in the top row between blanks; the close
// box "[■]" at columns 2..4 of the top row while active. A press on the close
// box issues cmClose (infoPtr = the window) when released there; a press
// elsewhere on the top row drags the window (Window::DragWindow).
// Colours (owner's entries): 1 passive frame and title, 2 active frame and
// title, 3 close box.
#include <string>

#include "tv/view.h"

namespace vk::tv {

class Window;

class Frame : public View {
 public:
  explicit Frame(const Rect& bounds);
  void Draw() override;
  void HandleEvent(Event& event) override;
  Palette GetPalette() const override;

 private:
  Window* window() const;
};

}  // namespace vk::tv
