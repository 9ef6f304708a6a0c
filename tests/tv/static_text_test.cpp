/*
 * Checks how StaticText::BreakLines splits a text into lines of a given width. It is called
 * without an object, so no program or driver is needed.
 */
#include "tv/static_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vk::tv {
namespace {

TEST(StaticTextLines, BreakAtBlanksAndNewlinesCutLongWordsAndCentreAfterTheMark) {
  using Lines = std::vector<std::string>;
  // In the centring case two letters in six cells get (6 - 2) / 2 = 2 blanks in front. The literal
  // is split after \x03 because "a" and "b" would be read as further hex digits.
  struct {
    const char* name;
    std::string text;
    int width;
    Lines expected;
  } table[] = {
      {"a line of exactly the width stays whole", "eins zwei drei", 9, {"eins zwei", "drei"}},
      {"a word longer than the line is cut hard", "abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
      {"a long word after a short one starts its own line", "ab cdefghij", 4, {"ab", "cdef", "ghij"}},
      {"newlines end lines, an empty paragraph is a blank line", "a\n\nb", 10, {"a", "", "b"}},
      {"a closing newline leaves a blank last line", "a\nb\n", 10, {"a", "b", ""}},
      {"the mark centres its line and those after it",
       "x\n\x03"
       "ab\ncd",
       6,
       {"x", "  ab", "  cd"}},
      {"no width, no lines", "abc", 0, {}},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(StaticText::BreakLines(t.text, t.width), t.expected);
  }
}

}  // namespace
}  // namespace vk::tv
