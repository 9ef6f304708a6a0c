/*
 * Checks the conversion between CP437 and UTF-8 in both directions, and the question mark that
 * replaces whatever has no code.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace vk::platform {
namespace {

TEST(Cp437, EveryCodeSurvivesTheTripToUtf8AndBack) {
  std::string all;
  // An int counter, because an unsigned char would wrap from 255 to 0 and never end the loop.
  for (int code = 0; code < 256; ++code) {
    const std::string one(1, static_cast<char>(code));
    EXPECT_EQ(Cp437(Utf8(one)), one) << "code " << code;
    all += one;
  }
  // Joined together, the codes also show that no character swallows its neighbour and that the NUL
  // at code 0 does not cut the text short.
  EXPECT_EQ(Cp437(Utf8(all)), all);
}

TEST(Cp437, KnownGlyphsInBothDirections) {
  struct Case {
    unsigned char code;
    const char* utf8;
  };
  const Case cases[] = {
      {0x41, "A"}, {0x81, "ü"}, {0x84, "ä"}, {0x94, "ö"}, {0x8E, "Ä"}, {0x99, "Ö"},
      {0x9A, "Ü"}, {0xE1, "ß"}, {0xDB, "█"}, {0xB0, "░"}, {0xC9, "╔"}, {0xCD, "═"},
      {0xFE, "■"}, {0x01, "☺"}, {0x1F, "▼"}, {0x7F, "⌂"}, {0xFA, "·"}, {0xF8, "°"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8(std::string(1, static_cast<char>(c.code))), c.utf8);
    EXPECT_EQ(Cp437(c.utf8), std::string(1, static_cast<char>(c.code))) << c.utf8;
  }
}

TEST(Cp437, CharactersWithoutACodeAndBrokenUtf8BecomeQuestionMarks) {
  EXPECT_EQ(Cp437("Preis 5 €"), "Preis 5 ?");
  EXPECT_EQ(Cp437("\xF0\x9F\x98\x80"), "?");  // outside the table
  EXPECT_EQ(Cp437("ab\xC3"), "ab?");          // cut off in the middle
  EXPECT_EQ(Cp437("\xFF"
                  "x"),
            "?x");  // no UTF-8 lead byte
  // The literal is split because the b after \x81 is a hex digit and would be read as part of the
  // escape.
  EXPECT_EQ(Cp437("Parameterübergabe fehlerhaft!"),
            "Parameter\x81"
            "bergabe fehlerhaft!");
}

}  // namespace
}  // namespace vk::platform
