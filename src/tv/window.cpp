#include "tv/window.h"

#include <algorithm>

#include "tv/keys.h"

namespace vk::tv {

namespace {
constexpr std::uint8_t kBluePalette[] = {8, 9, 10, 11, 12, 13, 14, 15};
constexpr std::uint8_t kCyanPalette[] = {16, 17, 18, 19, 20, 21, 22, 23};
}  // namespace

Window::Window(const Rect& bounds, const std::string& title, Colour colour)
    : Group(bounds), title_(title), colour_(colour) {
  options |= ofSelectable | ofTopSelect;
  frame_ = Add<Frame>(Extent());
}

Palette Window::GetPalette() const { return colour_ == Colour::kBlue ? Palette(kBluePalette) : Palette(kCyanPalette); }

// The nested call carries sfActive without sfSelected, so it ends after one level.
void Window::SetState(std::uint16_t flags, bool enable) {
  Group::SetState(flags, enable);
  if (flags & sfSelected) {
    SetState(sfActive, enable);
    frame_->DrawView();
  }
}

void Window::DragWindow(Event& event) {
  if (Owner() == nullptr) return;
  Point start = event.mouse.where;
  Rect origin = Bounds();
  Rect limits = Owner()->Extent();
  SetState(sfDragging, true);
  Event e = event;
  while (MouseEvent(e, evMouseMove)) {
    Point d = e.mouse.where - start;
    // Starting from the original bounds each time keeps earlier corrections from adding up.
    Rect r = origin;
    r.Move(d.x, d.y);
    // The window stays whole inside its owner.
    int dx = 0, dy = 0;
    if (r.a.x < limits.a.x) dx = limits.a.x - r.a.x;
    // A right edge at 90 in an owner ending at 80 gives dx = -10.
    if (r.b.x > limits.b.x) dx = limits.b.x - r.b.x;
    if (r.a.y < limits.a.y) dy = limits.a.y - r.a.y;
    if (r.b.y > limits.b.y) dy = limits.b.y - r.b.y;
    r.Move(dx, dy);
    Locate(r);
  }
  SetState(sfDragging, false);
}

void Window::Close() {
  if (Valid(cmClose) && Owner() != nullptr) {
    Owner()->Remove(this);
    delete this;
  }
}

void Window::HandleEvent(Event& event) {
  Group::HandleEvent(event);
  if (event.what == evCommand && event.message.command == cmClose &&
      (event.message.infoPtr == nullptr || event.message.infoPtr == this)) {
    // Cleared first, because Close may delete this object and no member may be used after that.
    ClearEvent(event);
    if (state & sfModal)
      PutEvent(Event::Command(cmCancel));
    else
      Close();
    return;
  }
  if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbTab) {
      FocusNext(false);
      ClearEvent(event);
    } else if (event.keyDown.keyCode == kbShiftTab) {
      FocusNext(true);
      ClearEvent(event);
    }
  }
}

}  // namespace vk::tv
