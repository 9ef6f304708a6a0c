#pragma once
// Upper-case hexadecimal texts with leading zeros, used for every address and
// value the console shows, and the reading of a hex digit.
#include <cstdint>
#include <string>

namespace vk {

std::string HexDigit(std::uint16_t value);    // the low 4 bits
std::string HexByte(std::uint8_t value);      // 2 digits
std::string HexWord(std::uint16_t value);     // 4 digits
std::string HexAddress(std::uint32_t value);  // 5 digits of bits 0..19
// At least `digits` digits (leading zeros), as many more as the value needs.
std::string HexText(std::uint32_t value, int digits);
int BitCount(std::uint16_t value);

// The value of one hex digit of either case; -1 for any other character.
int HexDigitValue(char c);

}  // namespace vk
