/*
 * Covers the area behind the program's other views by building one row of the pattern character
 * and having WriteLine repeat it over the full height.
 */
#include "tv/desktop.h"

namespace vk::tv {

namespace {
constexpr std::uint8_t kBackgroundPalette[] = {1};
}  // namespace

Background::Background(const Rect& bounds, std::uint8_t pattern) : View(bounds), pattern_(pattern) {}

void Background::Draw() {
  DrawBuffer b(Size().x);
  b.MoveChar(0, pattern_, GetColor(1), Size().x);
  WriteLine(0, 0, Size().x, Size().y, b);
}

Palette Background::GetPalette() const { return Palette(kBackgroundPalette); }

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
  options |= ofSelectable;
  // Inserted first, so children added later with Insert lie above it.
  background_ = Add<Background>(Extent(), kPattern);
}

}  // namespace vk::tv
