/*
 * Converts between typed characters and 16-bit key codes, and reads the "~" marks in captions. The
 * letter scan codes sit in one table that ScanCodeOf, AltCode and CtrlCode index by upper-case
 * letter, so both cases give the same scan code. AltLetter goes the other way by trying AltCode on
 * candidates.
 */
#include "tv/keys.h"

#include <cctype>

namespace vk::tv {

namespace {
// Scan codes of the letter keys A..Z on the PC keyboard.
constexpr std::uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                          0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
}  // namespace

std::uint8_t ScanCodeOf(char c) {
  unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
  if (u >= 'A' && u <= 'Z') return kLetterScan[u - 'A'];
  if (u >= '1' && u <= '9') return static_cast<std::uint8_t>(0x02 + (u - '1'));
  if (u == '0') return 0x0B;
  if (u == ' ') return 0x39;
  return 0;
}

std::uint16_t AltCode(char c) {
  unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
  if (u >= 'A' && u <= 'Z') return static_cast<std::uint16_t>(kLetterScan[u - 'A'] << 8);
  // Alt-digits have scan codes of their own (Alt-1 0x7800 .. Alt-0 0x8100).
  if (u >= '1' && u <= '9') return static_cast<std::uint16_t>((0x78 + (u - '1')) << 8);
  if (u == '0') return 0x8100;
  return 0;
}

// The letter's place in the alphabet becomes the low byte: 'a' gives 0x1E01. Digits have no such
// code and give 0.
std::uint16_t CtrlCode(char c) {
  unsigned char u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
  if (u < 'A' || u > 'Z') return 0;
  return static_cast<std::uint16_t>((kLetterScan[u - 'A'] << 8) | (u - 'A' + 1));
}

// Digits are found as well as letters: 0x7800 gives '1'. A code with a character in its low byte
// is rejected first.
char AltLetter(std::uint16_t keyCode) {
  if (keyCode == kbAltSpace) return static_cast<char>(0xF0);
  if ((keyCode & 0xFF) != 0) return 0;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (AltCode(c) == keyCode) return c;
  for (char c = '0'; c <= '9'; ++c)
    if (AltCode(c) == keyCode) return c;
  return 0;
}

std::uint16_t CharKey(unsigned char c) {
  return static_cast<std::uint16_t>((ScanCodeOf(static_cast<char>(c)) << 8) | c);
}

// Only the character after the first "~" counts; a "~" at the very end gives 0.
char HotKey(const std::string& text) {
  auto p = text.find('~');
  if (p == std::string::npos || p + 1 >= text.size()) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(text[p + 1])));
}

std::string StripHotKey(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '~') out += c;
  return out;
}

}  // namespace vk::tv
