/*
 * Converts between hex text and a 32-bit record, and supplies the range check that
 * RangeInputLine::Valid calls before the text is accepted.
 */
#include "inputs/hex_input_line.h"

#include <cstring>

#include "platform/hex_text.h"
#include "platform/number_reader.h"

namespace vk {

HexInputLine::HexInputLine(const tv::Rect& bounds, int maxLen, std::int32_t min, std::int32_t max)
    : RangeInputLine(bounds, maxLen, min, max, "Eingabe nur von %X bis %X.") {}

void HexInputLine::GetData(void* record) {
  // Eight digits fill the 32 bits of the record.
  auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadHexNumber(Text()).value_or(0)));
  std::memcpy(record, &value, sizeof value);
}

void HexInputLine::SetData(const void* record) {
  std::int32_t value;
  std::memcpy(&value, record, sizeof value);
  // Shown as an unsigned address, so the top bit never produces a minus sign.
  ShowValue(HexAddress(static_cast<std::uint32_t>(value)));
}

bool HexInputLine::Acceptable() const {
  auto value = ReadHexNumber(Text());
  // Unreadable text is refused here, although GetData would store it as 0.
  return value && *value >= Min() && *value <= Max();
}

}  // namespace vk
