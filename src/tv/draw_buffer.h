#pragma once
// One line of cells built up before a view writes it (View::WriteLine/WriteBuf).
#include <cstdint>
#include <string>
#include <vector>

#include "tv/screen_buffer.h"

namespace vk::tv {

class DrawBuffer {
 public:
  explicit DrawBuffer(int width = ScreenBuffer::kWidth) : cells_(width) {}

  int Width() const { return static_cast<int>(cells_.size()); }
  Cell& operator[](int i) { return cells_[i]; }
  const Cell& operator[](int i) const { return cells_[i]; }
  const Cell* data() const { return cells_.data(); }

  // count copies of ch in attr from indent (attr 0 keeps the attributes there).
  void MoveChar(int indent, std::uint8_t ch, std::uint8_t attr, int count);
  // The CP437 text from indent; returns the number of cells written.
  int MoveStr(int indent, const std::string& text, std::uint8_t attr);
  // A "~x~" text: the characters between "~" marks in hotAttr, the rest in attr.
  // Returns the number of cells written.
  int MoveCStr(int indent, const std::string& text, std::uint8_t attr, std::uint8_t hotAttr);
  void PutChar(int indent, std::uint8_t ch);
  void PutAttribute(int indent, std::uint8_t attr);

 private:
  std::vector<Cell> cells_;
};

}  // namespace vk::tv
