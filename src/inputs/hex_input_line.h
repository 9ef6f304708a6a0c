#pragma once
// An input line for an address: shows its 32-bit record as the 5 hex digits
// of HexAddress and takes the typed text as up to 8 hex digits.
//
//   auto* start = dialog->Add<HexInputLine>(Rect(12, 3, 20, 4), 6, 0, settings.bufferEnd);
#include "inputs/range_input_line.h"

namespace vk {

class HexInputLine : public RangeInputLine {
 public:
  HexInputLine(const tv::Rect& bounds, int maxLen, std::int32_t min, std::int32_t max);

  std::size_t DataSize() const override { return sizeof(std::int32_t); }
  // Stores the text's number; an unreadable or empty text stores 0.
  void GetData(void* record) override;
  void SetData(const void* record) override;

 protected:
  bool Acceptable() const override;
};

}  // namespace vk
