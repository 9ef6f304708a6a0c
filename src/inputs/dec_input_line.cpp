/*
 * Converts between the line's text and a 16-bit record, and supplies the decimal range check that
 * RangeInputLine::Valid calls.
 */
#include "inputs/dec_input_line.h"

#include <cstring>

#include "platform/number_reader.h"

namespace vk {

DecInputLine::DecInputLine(const tv::Rect& bounds, int maxLen, std::int16_t min, std::int16_t max)
    : RangeInputLine(bounds, maxLen, min, max, "Eingabe nur von %D bis %D.") {}

void DecInputLine::GetData(void* record) {
  // Does no range check of its own; the value is narrowed here, so Acceptable must have passed
  // first.
  auto value = static_cast<std::int16_t>(ReadDecimalNumber(Text()).value_or(0));
  std::memcpy(record, &value, sizeof value);
}

void DecInputLine::SetData(const void* record) {
  // Copied bytewise, so the record needs no alignment.
  std::int16_t value;
  std::memcpy(&value, record, sizeof value);
  ShowValue(std::to_string(value));
}

bool DecInputLine::Acceptable() const {
  auto value = ReadDecimalNumber(Text());
  return value && *value >= Min() && *value <= Max();
}

}  // namespace vk
