#pragma once
// The screen as cells of a CP437 code and an attribute byte, plus the text
// cursor. Views draw into it; the terminal driver shows it, tests read it.
#include <cstdint>
#include <string>
#include <vector>

#include "tv/geometry.h"

namespace vk::tv {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class ScreenBuffer {
 public:
  static constexpr int kWidth = 80, kHeight = 25;

  ScreenBuffer() : cells_(kWidth * kHeight) {}

  int Width() const { return kWidth; }
  int Height() const { return kHeight; }

  // Cells outside the screen read as a blank with attribute 0 and ignore writes.
  Cell At(int x, int y) const;
  // Inline: views write every cell through it.
  void Put(int x, int y, Cell c) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    cells_[y * kWidth + x] = c;
  }

  std::uint8_t Char(int x, int y) const { return At(x, y).ch; }
  std::uint8_t Attribute(int x, int y) const { return At(x, y).attr; }
  // The CP437 text of row y, columns from .. to-1.
  std::string Text(int y, int from = 0, int to = kWidth) const;
  // The same as UTF-8 (for readable test failure messages).
  std::string Utf8Text(int y, int from = 0, int to = kWidth) const;
  // Every row as UTF-8, one line each.
  std::string Dump() const;

  // The text cursor in screen coordinates; shown only when visible.
  Point cursor;
  bool cursorVisible = false;
  bool cursorBlock = false;  // insert-off (overwrite) shape

 private:
  std::vector<Cell> cells_;
};

}  // namespace vk::tv
