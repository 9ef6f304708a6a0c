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

// The length of the well-formed UTF-8 character at text[i] (1 for ASCII; no
// overlong form, no surrogate, nothing beyond U+10FFFF), 0 when none starts there.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t i);

}  // namespace vk::platform
