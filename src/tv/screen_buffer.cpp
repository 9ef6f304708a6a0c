/*
 * Reads the screen back as cells or text, each reader ending in At and its range check.
 */
#include "tv/screen_buffer.h"

#include "platform/cp437.h"

namespace vk::tv {

Cell ScreenBuffer::At(int x, int y) const {
  // Rows lie one after another in cells_, so without this check x = 80 would read column 0 of the
  // next row.
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return Cell{' ', 0};
  return cells_[y * kWidth + x];
}

std::string ScreenBuffer::Text(int y, int from, int to) const {
  std::string s;
  for (int x = from; x < to; ++x) s += static_cast<char>(At(x, y).ch);
  return s;
}

std::string ScreenBuffer::Utf8Text(int y, int from, int to) const { return platform::Utf8(Text(y, from, to)); }

std::string ScreenBuffer::Dump() const {
  std::string s;
  for (int y = 0; y < kHeight; ++y) s += Utf8Text(y) + "\n";
  return s;
}

}  // namespace vk::tv
