#pragma once
// An input line for a fixed-point number: the 16-bit record holds the typed
// number x Scale, rounded (halves away from zero); it is shown as
// record / Scale with two decimals, right-aligned in 6 characters. The range
// is that of the typed number (Min 0, Max 100 means 0.00 to 100.00).
//
// The shown text always has 6 characters, so the line lets the operator type
// up to 6 even when built with a smaller MaxLen: a shown value can then be
// edited in place.
#include "inputs/range_input_line.h"

namespace vk {

class FixInputLine : public RangeInputLine {
 public:
  static constexpr int kShownWidth = 6;

  FixInputLine(const tv::Rect& bounds, int maxLen, std::uint16_t scale, std::int16_t min, std::int16_t max);

  std::uint16_t Scale() const { return scale_; }

  std::size_t DataSize() const override { return sizeof(std::int16_t); }
  // Stores the scaled, rounded number; an unreadable or empty text stores 0.
  void GetData(void* record) override;
  void SetData(const void* record) override;

 protected:
  bool Acceptable() const override;

 private:
  std::uint16_t scale_;
};

}  // namespace vk
