// The shared text jobs: numbers in the forms files and options take, ASCII-only
// lower-casing, trimming, and hex with a least number of digits.
#include "platform/text_helpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/card_base.h"
#include "platform/hex_text.h"

namespace vk::platform {
namespace {

TEST(TextHelpers, NumbersInDecimalAndBothHexForms) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> value;
  };
  const Case cases[] = {
      {"0", 0u},
      {"640", 640u},
      {"0x280", 0x280u},
      {"0XaBc", 0xABCu},
      {"$2f0", 0x2F0u},
      {"4294967295", 0xFFFFFFFFu},
      {"0xFFFFFFFF", 0xFFFFFFFFu},
      {"0x00000000010", 0x10u},  // leading zeros cost no bits
      {"4294967296", std::nullopt},
      {"0x100000000", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"0x", std::nullopt},
      {"$", std::nullopt},
      {"12a", std::nullopt},  // hex digits only behind a hex mark
      {"0x12g", std::nullopt},
      {"-1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"0b101", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextHelpers, LowerCaseFoldsOnlyAsciiLetters) {
  EXPECT_EQ(ToLower("Socket1 = 27C256 EMPTY"), "socket1 = 27c256 empty");
  // CP437 "Ä" (0x8E) and UTF-8 "Ä" (C3 84) stay as they are.
  EXPECT_EQ(ToLower("\x8E\xC3\x84Z"), "\x8E\xC3\x84z");
}

TEST(TextHelpers, TrimTakesBlanksTabsAndLineEndsFromBothEnds) {
  EXPECT_EQ(Trim(" \t adapter = gal \r\n"), "adapter = gal");
  EXPECT_EQ(Trim(" \t\r\n"), "");
  EXPECT_EQ(Trim("a b"), "a b");
}

// Whatever the splitter takes as a gap the trimmer takes away, so a trimmed
// text that is not empty always has a first word.
TEST(TextHelpers, TrimAndSplitWordsAgreeOnEveryWhiteSpaceCharacter) {
  for (const char c : std::string_view(" \t\n\v\f\r")) {
    const std::string gap(1, c);
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_EQ(Trim(gap + "x" + gap), "x");
    EXPECT_EQ(Trim(gap + gap), "");
    EXPECT_TRUE(SplitWords(gap + gap).empty());
    EXPECT_EQ(SplitWords(gap + "ab" + gap + gap + "c"), (std::vector<std::string>{"ab", "c"}));
  }
  for (int c = 0; c < 256; ++c) {
    const std::string text = "a" + std::string(1, static_cast<char>(c)) + "b";
    EXPECT_EQ(SplitWords(text).size() == 1, Trim(std::string(1, static_cast<char>(c))).size() == 1) << c;
  }
}

TEST(TextHelpers, HexTextHasAtLeastTheDigitsAsked) {
  EXPECT_EQ(HexText(0, 1), "0");
  EXPECT_EQ(HexText(0x1A0, 5), "001A0");
  EXPECT_EQ(HexText(0x123456, 4), "123456");
  EXPECT_EQ(HexText(0xC0000, 8), "000C0000");
  EXPECT_EQ(HexText(0xFFFFFFFF, 1), "FFFFFFFF");
}

TEST(TextHelpers, CardBaseRange) {
  EXPECT_FALSE(IsCardBase(0x1F0));
  EXPECT_TRUE(IsCardBase(0x200));
  EXPECT_TRUE(IsCardBase(0x2F0));
  EXPECT_FALSE(IsCardBase(0x2F1));
  EXPECT_EQ(CardBaseLowestText() + " .. " + CardBaseHighestText(), "0x200 .. 0x2F0");
}

}  // namespace
}  // namespace vk::platform
