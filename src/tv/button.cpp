/*
 * Draws the button and turns clicks, keys and broadcasts into Press, which sends the command. Two
 * flags steer it: amDefault_, whether Enter belongs to this button now, and enabled_, the last
 * known state of its command. The Enter key moves between buttons by broadcasts through the owner:
 * a normal button grabs it on gaining focus and releases it on losing focus, and the bfDefault
 * button gives it up and takes it back in answer.
 */
#include "tv/button.h"

#include "tv/group.h"
#include "tv/keys.h"

namespace vk::tv {

namespace {
constexpr std::uint8_t kButtonPalette[] = {10, 11, 12, 13, 14, 15};
constexpr std::uint8_t kShadowTop = 0xDC, kShadowSide = 0xDB, kShadowBottom = 0xDF;
}  // namespace

Button::Button(const Rect& bounds, const std::string& title, std::uint16_t command, std::uint8_t flags)
    : View(bounds),
      title_(title),
      command_(command),
      flags_(flags),
      amDefault_((flags & bfDefault) != 0),
      enabled_(CommandEnabled(command)) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  if (!enabled_) state |= sfDisabled;
}

Palette Button::GetPalette() const { return Palette(kButtonPalette); }

void Button::Draw() { DrawFace(false); }

// The face is one column narrower than the view. At width 12 and height 2, a two-character title
// starts at (11 - 2) / 2 = 4. When down, everything moves one column right: the title starts at 5,
// the face covers the side shadow and the bottom shadow disappears.
void Button::DrawFace(bool down) {
  int w = Size().x, h = Size().y;
  std::uint8_t attr, hot;
  if (state & sfDisabled) {
    attr = hot = GetColor(4);
  } else {
    attr = GetColor((state & sfFocused) ? 3 : amDefault_ ? 2 : 1);
    hot = GetColor(5);
  }
  std::uint8_t shadow = GetColor(6);
  int face = w - 1;
  int textRow = (h - 1) / 2;
  if (h == 1) textRow = 0;
  DrawBuffer b(w);
  for (int y = 0; y < std::max(1, h - 1); ++y) {
    b.MoveChar(0, ' ', attr, w);
    int off = down ? 1 : 0;
    if (down) {
      b.MoveChar(0, ' ', shadow, 1);
    } else {
      b.MoveChar(face, y == 0 ? kShadowTop : kShadowSide, shadow, 1);
    }
    if (y == textRow) {
      int len = static_cast<int>(StripHotKey(title_).size());
      int x = (flags_ & bfLeftJust) ? 1 : (face - len) / 2;
      b.MoveCStr(off + std::max(0, x), title_, attr, hot);
    }
    WriteLine(0, y, w, 1, b);
  }
  if (h >= 2) {
    b.MoveChar(0, ' ', shadow, w);
    if (!down) b.MoveChar(1, kShadowBottom, shadow, w - 1);
    WriteLine(0, h - 1, w, 1, b);
  }
}

void Button::MakeDefault(bool enable) {
  // A bfDefault button never sends these broadcasts; its amDefault_ changes only when it receives
  // them in HandleEvent.
  if (flags_ & bfDefault) return;
  if (enable == amDefault_) return;
  Message(Owner(), evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault_ = enable;
  DrawView();
}

void Button::Press() {
  // Asked afresh instead of relying on enabled_, which is only as new as the last
  // cmCommandSetChanged.
  if (!CommandEnabled(command_)) return;
  // Sent before the command, so that receivers have dealt with it when the command arrives.
  Message(Owner(), evBroadcast, cmRecordHistory, nullptr);
  if (flags_ & bfBroadcast)
    Message(Owner(), evBroadcast, command_, this);
  else
    PutEvent(Event::Command(command_, this));
}

void Button::SetState(std::uint16_t flags, bool enable) {
  View::SetState(flags, enable);
  if (flags & (sfSelected | sfActive | sfFocused)) {
    if (flags & sfFocused) MakeDefault(enable);
    DrawView();
  }
}

void Button::HandleEvent(Event& event) {
  if (event.what == evMouseDown) {
    if (state & sfDisabled) {
      ClearEvent(event);
      return;
    }
    View::HandleEvent(event);
    // The base class may use up the click; then the button must not be pressed as well.
    if (event.what == evNothing) return;
    bool down = true;
    DrawFace(true);
    Event e = event;
    // Follows the mouse until the button is let go, redrawing only when the pointer crosses the
    // edge. Afterwards e holds the last position, which decides whether the click counts:
    // releasing outside cancels it.
    while (MouseEvent(e, evMouseMove)) {
      bool in = MouseInView(e.mouse.where);
      if (in != down) {
        down = in;
        DrawFace(down);
      }
    }
    DrawFace(false);
    if (MouseInView(e.mouse.where)) Press();
    ClearEvent(event);
    return;
  }
  View::HandleEvent(event);
  if (event.what == evKeyDown) {
    if (state & sfDisabled) return;
    bool space = (state & sfFocused) && event.keyDown.keyCode == kbSpace;
    if (space || IsHotKey(event, title_)) {
      Press();
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast) {
    switch (event.message.command) {
      case cmDefault:
        if (amDefault_ && !(state & sfDisabled)) {
          Press();
          ClearEvent(event);
        }
        break;
      case cmGrabDefault:
      case cmReleaseDefault:
        // Only the bfDefault button answers: a grab makes amDefault_ false, a release makes it
        // true again.
        if (flags_ & bfDefault) {
          amDefault_ = event.message.command == cmReleaseDefault;
          DrawView();
        }
        break;
      case cmCommandSetChanged: {
        bool enabled = CommandEnabled(command_);
        // The broadcast does not say which command changed, so a comparison with enabled_ avoids
        // needless redraws.
        if (enabled != enabled_) {
          enabled_ = enabled;
          SetState(sfDisabled, !enabled);
          DrawView();
        }
        break;
      }
      default: break;
    }
  }
}

}  // namespace vk::tv
