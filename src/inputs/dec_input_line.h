#pragma once
// An input line for a whole number: shows its 16-bit record in decimal and
// takes the typed text as a decimal number; a number beyond the 16 bits is
// refused, never wrapped.
#include "inputs/range_input_line.h"

namespace vk {

class DecInputLine : public RangeInputLine {
 public:
  DecInputLine(const tv::Rect& bounds, int maxLen, std::int16_t min, std::int16_t max);

  std::size_t DataSize() const override { return sizeof(std::int16_t); }
  // Stores the text's number; an unreadable or empty text stores 0.
  void GetData(void* record) override;
  void SetData(const void* record) override;

 protected:
  bool Acceptable() const override;
};

}  // namespace vk
