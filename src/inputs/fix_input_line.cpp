/*
 * Converts between a typed decimal fraction and a scaled 16-bit record. The range check works on
 * the typed number, the record on the scaled one.
 */
#include "inputs/fix_input_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/number_reader.h"

namespace vk {

FixInputLine::FixInputLine(const tv::Rect& bounds, int maxLen, std::uint16_t scale, std::int16_t min, std::int16_t max)
    : RangeInputLine(bounds, std::max(maxLen, kShownWidth), min, max, "Eingabe nur von %D.00 bis %D.00."),
      scale_(scale) {}

void FixInputLine::GetData(void* record) {
  auto fraction = ReadDecimalFraction(Text());
  // With scale 100, "12.345" gives 1234.5 and is stored as 1235.
  auto value = static_cast<std::int16_t>(fraction ? fraction->ScaledRounded(scale_) : 0);
  std::memcpy(record, &value, sizeof value);
}

void FixInputLine::SetData(const void* record) {
  std::int16_t value;
  std::memcpy(&value, record, sizeof value);
  char text[32];
  // A record of 1250 at scale 100 is shown as " 12.50".
  std::snprintf(text, sizeof text, "%*.2f", kShownWidth, static_cast<double>(value) / scale_);
  ShowValue(text);
}

bool FixInputLine::Acceptable() const {
  auto fraction = ReadDecimalFraction(Text());
  // Compared before scaling: with Max 100, 100.00 passes and 100.01 is refused.
  return fraction && fraction->Compare(Min()) >= 0 && fraction->Compare(Max()) <= 0;
}

}  // namespace vk
