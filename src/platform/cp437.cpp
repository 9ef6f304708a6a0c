#include "platform/cp437.h"

#include <array>
#include <unordered_map>

namespace vk::platform {

namespace {
constexpr std::array<char32_t, 256> kTable = {
#include "platform/cp437_table.inc"
};

const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
  static const auto* reverse = [] {
    auto* map = new std::unordered_map<char32_t, unsigned char>;
    // Counting down lets the lowest code win when a character stands in the table twice; the
    // entries set afterwards make NUL and printable ASCII map to themselves in any case.
    for (int code = 255; code >= 0; --code) (*map)[kTable[code]] = static_cast<unsigned char>(code);
    (*map)[U'\0'] = 0;
    for (char32_t c = 0x20; c < 0x7F; ++c) (*map)[c] = static_cast<unsigned char>(c);
    // The map is never freed, so it can still be used while static objects are being destroyed.
    return map;
  }();
  return *reverse;
}
}  // namespace

char32_t Cp437ToUnicode(unsigned char code) { return code == 0 ? U' ' : kTable[code]; }

unsigned char UnicodeToCp437(char32_t ch) {
  const auto& reverse = ReverseTable();
  auto it = reverse.find(ch);
  return it == reverse.end() ? '?' : it->second;
}

std::string Cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    char32_t cp;
    int len;
    if (b < 0x80) {
      cp = b;
      len = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      len = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      len = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      len = 4;
    } else {
      out += '?';
      ++i;
      continue;
    }
    if (i + len > utf8.size()) {
      out += '?';
      break;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x02, 0x82, 0x20AC.
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += static_cast<char>(cp < 0x80 ? static_cast<unsigned char>(cp) : UnicodeToCp437(cp));
    i += len;
  }
  return out;
}

std::string Utf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) {
    unsigned char code = static_cast<unsigned char>(c);
    char32_t cp = code < 0x7F && code >= 0x20 ? code : (code == 0 ? U'\0' : kTable[code]);
    if (code == 0) {
      out += '\0';
      continue;
    }
    if (cp < 0x80)
      out += static_cast<char>(cp);
    else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      // Three bytes reach only to U+FFFF, so table entries must not lie above that.
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::size_t Utf8CharacterLength(std::string_view text, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = at(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size() || at(1) < low || at(1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if ((at(k) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace vk::platform
