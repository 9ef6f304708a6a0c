// Outside text on its way to a terminal: control characters are written out,
// everything else is shown as it is.
#include "platform/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vk::platform {
namespace {

TEST(TerminalText, ControlCharactersAreWrittenOutAndTheRestStays) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"rom.bin", "rom.bin"},
      {"", ""},
      {"x\x1B]0;T\x07.bin", "x\\e]0;T\\a.bin"},
      {"\x1B[31mred", "\\e[31mred"},
      {"a\bb\tc\nd\ve\ff\rg", "a\\bb\\tc\\nd\\ve\\ff\\rg"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"\x01\x1F\x7F", "\\x01\\x1F\\x7F"},
      {"back\\slash stays", "back\\slash stays"},
      {"Größe ✓ 𝄞", "Größe ✓ 𝄞"},  // two-, three- and four-byte characters
      {"\xC2\x9B"
       "31m",
       "\\xC2\\x9B31m"},                                             // C1 CSI in UTF-8
      {"\xC2\x80\xC2\x9F\xC2\xA0", "\\xC2\\x80\\xC2\\x9F\xC2\xA0"},  // C1 bounds; U+00A0 is a character
      {"\x9B"
       "31m",
       "\\x9B31m"},  // a lone C1 byte is no UTF-8
      {"\xFF\xFE", "\\xFF\\xFE"},
      {"\xC3", "\\xC3"},                             // cut short at the end
      {"\xC3(", "\\xC3("},                           // lead byte without its follower
      {"\xC0\xAF", "\\xC0\\xAF"},                    // overlong '/'
      {"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},           // overlong, three bytes
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(TerminalText(c.in), c.out) << c.in;
}

TEST(TerminalText, Cp437TextKeepsItsHighCharacters) {
  EXPECT_EQ(TerminalTextCp437("Gr\x94\xE1"
                              "e \x1B[2J\x07\x7F"),
            "Gr\x94\xE1"
            "e \\e[2J\\a\\x7F");
  EXPECT_EQ(TerminalTextCp437("\x9B\xC2\x9B"), "\x9B\xC2\x9B");
}

}  // namespace
}  // namespace vk::platform
