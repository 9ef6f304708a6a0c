/*
 * Draws a window's border and turns mouse presses on its top row into closing or dragging. Both
 * parts read the owner's state and flags at the time of the call, so the frame keeps no copy of
 * them. Each row pattern is composed in a DrawBuffer first and then written in one go.
 */
#include "tv/frame.h"

#include "tv/window.h"

namespace vk::tv {

namespace {
constexpr std::uint8_t kFramePalette[] = {1, 2, 3};
// Corner and line characters: left-top, horizontal, right-top, vertical, left-bottom, right-bottom.
constexpr std::uint8_t kSingle[] = {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};
constexpr std::uint8_t kDouble[] = {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};
}  // namespace

Frame::Frame(const Rect& bounds) : View(bounds) { eventMask |= evBroadcast; }

Palette Frame::GetPalette() const { return Palette(kFramePalette); }

// Gives nullptr when the owner is not a Window; the frame is then drawn passive and untitled, and
// ignores the mouse.
Window* Frame::window() const { return dynamic_cast<Window*>(Owner()); }

void Frame::Draw() {
  Window* w = window();
  bool active = w != nullptr && (w->state & sfActive);
  const std::uint8_t* c = active ? kDouble : kSingle;
  std::uint8_t attr = GetColor(active ? 2 : 1);
  int width = Size().x, height = Size().y;
  DrawBuffer b(width);
  b.MoveChar(0, c[1], attr, width);
  b.PutChar(0, c[0]);
  b.PutChar(width - 1, c[2]);
  if (w != nullptr && !w->Title().empty()) {
    int len = static_cast<int>(w->Title().size());
    // A title of 14 in a width of 20 is cut to 10 and starts at column 5, with its blanks at 4 and
    // 15.
    if (len > width - 10) len = std::max(0, width - 10);
    int x = (width - len) / 2;
    b.MoveChar(x - 1, ' ', attr, 1);
    b.MoveStr(x, w->Title().substr(0, len), attr);
    b.MoveChar(x + len, ' ', attr, 1);
  }
  // Drawn after the title, so the box wins where the title's left blank falls on column 4.
  if (active && w != nullptr && (w->flags & wfClose)) {
    b.MoveStr(2, "[", attr);
    b.MoveChar(3, 0xFE, GetColor(3), 1);
    b.MoveStr(4, "]", attr);
  }
  WriteLine(0, 0, width, 1, b);
  // The interior, where no child covers it, is blank in the passive colour
  // (the window's background: grey in a dialog).
  DrawBuffer side(width);
  side.MoveChar(0, ' ', GetColor(1), width);
  side.MoveChar(0, c[3], attr, 1);
  side.MoveChar(width - 1, c[3], attr, 1);
  WriteLine(0, 1, width, height - 2, side);
  DrawBuffer bottom(width);
  bottom.MoveChar(0, c[1], attr, width);
  bottom.PutChar(0, c[4]);
  bottom.PutChar(width - 1, c[5]);
  WriteLine(0, height - 1, width, 1, bottom);
}

void Frame::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (event.what != evMouseDown) return;
  Window* w = window();
  if (w == nullptr) return;
  Point p = MakeLocal(event.mouse.where);
  if (p.y != 0) return;
  if ((w->state & sfActive) && (w->flags & wfClose) && p.x >= 2 && p.x <= 4) {
    // Follows the mouse until the button is released, leaving the last event in e; a release
    // outside columns 2 to 4 of the top row issues nothing.
    Event e = event;
    while (MouseEvent(e, evMouseMove)) {
    }
    Point q = MakeLocal(e.mouse.where);
    if (q.y == 0 && q.x >= 2 && q.x <= 4) PutEvent(Event::Command(cmClose, w));
    ClearEvent(event);
    return;
  }
  if (w->flags & wfMove) {
    w->DragWindow(event);
    ClearEvent(event);
  }
}

}  // namespace vk::tv
