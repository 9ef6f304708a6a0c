#include "platform/terminal_text.h"

#include "platform/cp437.h"

namespace vk::platform {

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
  switch (byte) {
    case 0x07: out += "\\a"; return;
    case 0x08: out += "\\b"; return;
    case 0x09: out += "\\t"; return;
    case 0x0A: out += "\\n"; return;
    case 0x0B: out += "\\v"; return;
    case 0x0C: out += "\\f"; return;
    case 0x0D: out += "\\r"; return;
    case 0x1B: out += "\\e"; return;
    default: break;
  }
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

bool IsC0OrDelete(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

std::string TerminalText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      if (IsC0OrDelete(byte))
        AppendEscaped(out, byte);
      else
        out += utf8[i];
      ++i;
      continue;
    }
    const std::size_t length = Utf8CharacterLength(utf8, i);
    const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) < 0xA0;
    if (length == 0) {
      AppendEscaped(out, byte);
      ++i;
    } else if (c1) {
      AppendEscaped(out, byte);
      AppendEscaped(out, static_cast<unsigned char>(utf8[i + 1]));
      i += 2;
    } else {
      out.append(utf8.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string TerminalTextCp437(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (const char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsC0OrDelete(byte))
      AppendEscaped(out, byte);
    else
      out += c;
  }
  return out;
}

}  // namespace vk::platform
