/*
 * Reads and writes the length-prefixed texts inside the record's bytes and turns a voltage level
 * into its text.
 */
#include "settings/chip_type.h"

#include <algorithm>

namespace vk {

std::string ChipType::Text(int offset, int max) const {
  // A length byte of 200 in a field of 10 reads 10 characters.
  int length = std::min<int>(bytes[offset], max);
  return std::string(reinterpret_cast<const char*>(&bytes[offset + 1]), static_cast<std::size_t>(length));
}

void ChipType::SetText(int offset, int max, const std::string& text) {
  int length = std::min<int>(static_cast<int>(text.size()), max);
  bytes[offset] = static_cast<std::uint8_t>(length);
  // The text starts one byte behind its length byte.
  std::copy_n(text.begin(), length, bytes.begin() + offset + 1);
}

const char* VppVolts(std::uint16_t vppLevel) {
  switch (vppLevel) {
    case 0: return "12.5";
    case 1: return "21";
    case 2: return "25";
    default: return nullptr;
  }
}

}  // namespace vk
