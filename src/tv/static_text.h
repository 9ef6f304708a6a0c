#pragma once
// Fixed text in colour 1 (in a dialog: static text, black on grey). The text
// breaks into lines at blanks to fit the width, and at "\n". A "\x03" at the
// start of a line centres that line and the following ones. Carries no data.
#include <string>

#include "tv/view.h"

namespace vk::tv {

class StaticText : public View {
 public:
  StaticText(const Rect& bounds, const std::string& text);
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  void Draw() override;
  Palette GetPalette() const override;

  // The lines the text breaks into at width (no "\x03" marks; centred lines padded).
  static std::vector<std::string> BreakLines(const std::string& text, int width);

 private:
  std::string text_;
};

}  // namespace vk::tv
