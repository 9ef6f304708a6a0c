#pragma once
// Texts inside the console are code page 437 byte strings, as on the card's
// original screen; source literals are UTF-8 and are converted once.
#include <string>
#include <string_view>

namespace vk::platform {

// The Unicode character shown for a CP437 code (0x00 shows as a blank).
char32_t Cp437ToUnicode(unsigned char code);
// The CP437 code of a Unicode character, or '?' when it has none.
unsigned char UnicodeToCp437(char32_t ch);

// UTF-8 text -> CP437 bytes (characters without a code become '?').
std::string Cp437(std::string_view utf8);
// CP437 bytes -> UTF-8 text.
std::string Utf8(std::string_view cp437);

}  // namespace vk::platform
