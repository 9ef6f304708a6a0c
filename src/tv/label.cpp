/*
 * Draws a caption and hands clicks and hot keys on to the linked view. The highlight is a cached
 * copy of that view's focus state, refreshed on focus broadcasts.
 */
#include "tv/label.h"

namespace vk::tv {

namespace {
constexpr std::uint8_t kLabelPalette[] = {7, 8, 9, 9};
}  // namespace

Label::Label(const Rect& bounds, const std::string& text, View* link) : StaticText(bounds, text), link_(link) {
  options |= ofPreProcess | ofPostProcess;
}

Palette Label::GetPalette() const { return Palette(kLabelPalette); }

void Label::Draw() {
  std::uint8_t attr = GetColor(light_ ? 2 : 1);
  std::uint8_t hot = GetColor(light_ ? 4 : 3);
  DrawBuffer b(Size().x);
  b.MoveChar(0, ' ', attr, Size().x);
  b.MoveCStr(1, Text(), attr, hot);
  WriteLine(0, 0, Size().x, 1, b);
}

// The event is consumed even when the link is null, disabled or not selectable, so it goes no
// further.
void Label::FocusLink(Event& event) {
  if (link_ != nullptr && (link_->options & ofSelectable) && !(link_->state & sfDisabled)) link_->Focus();
  ClearEvent(event);
}

void Label::HandleEvent(Event& event) {
  StaticText::HandleEvent(event);
  if (event.what == evMouseDown) {
    FocusLink(event);
  } else if (event.what == evKeyDown) {
    if (IsHotKey(event, Text())) FocusLink(event);
  } else if (event.what == evBroadcast &&
             (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
    // Reads the link's own state instead of the broadcast's sender, so focus changes between other
    // views cause no redraw.
    bool light = link_ != nullptr && (link_->state & sfFocused);
    if (light != light_) {
      light_ = light;
      DrawView();
    }
  }
}

}  // namespace vk::tv
