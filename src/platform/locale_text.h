#pragma once
// Console texts as the terminal's own character set can show them. The screen
// has its glyph tables; this serves what the console writes outside its
// screen (the fatal start-up message, the help), so that a terminal whose
// locale is not UTF-8 is never sent UTF-8.
#include <string>
#include <string_view>

namespace vk::platform {

// True when the character set of the thread's current locale is UTF-8.
bool Utf8Locale();

// A plain ASCII stand-in for a character the locale's set does not hold
// (the letter without its accent, a blank for a half block, else '?').
char PlainReplacement(char32_t u);

// The CP437 text in the character set of the environment's locale (LANG,
// LC_ALL, LC_CTYPE), whatever locale the process has set: UTF-8 there,
// otherwise each character as that set holds it or its plain stand-in.
// Bytes below 0x80 stay as they are.
std::string LocaleText(std::string_view cp437);

}  // namespace vk::platform
