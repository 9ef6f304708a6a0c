/*
 * Builds hex text by looking up four bits at a time; the fixed-width functions for words and
 * addresses are put together from the narrower ones, and each cast drops the bits above its part.
 */
#include "platform/hex_text.h"

namespace vk {

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";
}

std::string HexDigit(std::uint16_t value) { return std::string(1, kDigits[value & 0xF]); }

std::string HexByte(std::uint8_t value) { return {kDigits[value >> 4], kDigits[value & 0xF]}; }

std::string HexWord(std::uint16_t value) {
  return HexByte(static_cast<std::uint8_t>(value >> 8)) + HexByte(static_cast<std::uint8_t>(value));
}

std::string HexAddress(std::uint32_t value) {
  return HexDigit(static_cast<std::uint16_t>(value >> 16)) + HexWord(static_cast<std::uint16_t>(value));
}

std::string HexText(std::uint32_t value, int digits) {
  // Counts the digits the value needs, at least 1 for zero; the cap at 8 keeps the shift below 32
  // bits. 0x1A3 needs 3, even when digits is 2.
  int needed = 1;
  while (needed < 8 && (value >> (4 * needed)) != 0) ++needed;
  if (digits > needed) needed = digits;
  std::string text(static_cast<std::size_t>(needed), '0');
  // Fills from the right and stops once value is zero; the places left over keep their '0'.
  for (auto i = text.size(); i-- > 0 && value != 0; value >>= 4) text[i] = kDigits[value & 0xF];
  return text;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int BitCount(std::uint16_t value) {
  int count = 0;
  for (int round = 0; round < 16; ++round) {
    count += value & 1;
    value >>= 1;
  }
  return count;
}

}  // namespace vk
