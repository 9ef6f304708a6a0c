#pragma once
// A caption linked to a control: drawn from column 1 (" ~N~ame"), bright
// while its control has the focus; a click on it, its Alt-hot key, or the
// plain hot key when the focused control left the key, focuses the control.
// Colours: 1 normal, 2 control focused, 3 hot key, 4 hot key while focused.
#include <string>

#include "tv/static_text.h"

namespace vk::tv {

class Label : public StaticText {
 public:
  Label(const Rect& bounds, const std::string& text, View* link);
  View* Link() const { return link_; }
  void Draw() override;
  void HandleEvent(Event& event) override;
  Palette GetPalette() const override;

 private:
  void FocusLink(Event& event);
  View* link_;
  bool light_ = false;
};

}  // namespace vk::tv
