#pragma once
// The desktop: rows 1..23 of the screen, the shaded background pattern in the
// desktop colour, and the views and dialogs of the program above it. The
// desktop has no palette of its own, so a plain view inserted here draws in
// the application's colour 1, the desktop colour 0x71.
#include "tv/group.h"

namespace vk::tv {

class Background : public View {
 public:
  Background(const Rect& bounds, std::uint8_t pattern);
  void Draw() override;
  Palette GetPalette() const override;

 private:
  std::uint8_t pattern_;
};

class Desktop : public Group {
 public:
  static constexpr std::uint8_t kPattern = 0xB0;  // light shade

  explicit Desktop(const Rect& bounds);
  Background* GetBackground() const { return background_; }

 private:
  Background* background_;
};

}  // namespace vk::tv
