/*
 * Fills a line of cells with characters and attributes, dropping whatever falls outside it, so
 * callers may pass a negative indent or text that is too long.
 */
#include "tv/draw_buffer.h"

namespace vk::tv {

void DrawBuffer::MoveChar(int indent, std::uint8_t ch, std::uint8_t attr, int count) {
  for (int i = indent; i < indent + count && i < Width(); ++i) {
    // Cells left of the line use up count: indent -2 with count 5 fills cells 0 to 2.
    if (i < 0) continue;
    cells_[i].ch = ch;
    if (attr != 0) cells_[i].attr = attr;
  }
}

int DrawBuffer::MoveStr(int indent, const std::string& text, std::uint8_t attr) {
  int n = 0;
  for (char c : text) {
    int i = indent + n++;
    if (i >= Width()) break;
    if (i >= 0) cells_[i] = Cell{static_cast<std::uint8_t>(c), attr};
  }
  return n;
}

int DrawBuffer::MoveCStr(int indent, const std::string& text, std::uint8_t attr, std::uint8_t hotAttr) {
  int n = 0;
  bool hot = false;
  for (char c : text) {
    if (c == '~') {
      // The mark itself takes no cell: "~O~k" puts a hot O at indent and a plain k right after it.
      hot = !hot;
      continue;
    }
    int i = indent + n++;
    if (i >= 0 && i < Width()) cells_[i] = Cell{static_cast<std::uint8_t>(c), hot ? hotAttr : attr};
  }
  return n;
}

void DrawBuffer::PutChar(int indent, std::uint8_t ch) {
  if (indent >= 0 && indent < Width()) cells_[indent].ch = ch;
}

void DrawBuffer::PutAttribute(int indent, std::uint8_t attr) {
  if (indent >= 0 && indent < Width()) cells_[indent].attr = attr;
}

}  // namespace vk::tv
