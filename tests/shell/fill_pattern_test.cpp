#include "shell/fill_pattern.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace vk {
namespace {

TEST(FillPatternTest, HexPairsWithSingleBlanksOrTextAfterHash) {
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    std::string data;
    bool error;
    Bytes bytes;
  };
  for (const Case& c : {
           Case{"AA BB", false, {0xAA, 0xBB}},
           Case{"AABBCC", false, {0xAA, 0xBB, 0xCC}},
           Case{"0A 0B", false, {0x0A, 0x0B}},
           Case{"ab cD", false, {0xAB, 0xCD}},
           Case{"ABC", false, {0xAB, 0x0C}},  // an odd digit at the end is a byte of its own
           Case{"AA ", false, {0xAA}},        // one trailing blank
           Case{"7", false, {0x07}},
           Case{"#AB", false, {'A', 'B'}},  // characters, not the hex value AB
           Case{"#A B#", false, {'A', ' ', 'B', '#'}},
           Case{platform::Cp437("#Fü"), false, {'F', 0x81}},
           Case{"#", false, {}},
           Case{"A B", true, {}},     // single digits need their own pair
           Case{"AA  BB", true, {}},  // two blanks
           Case{" AA", true, {}},
           Case{"AA ,BB", true, {}},
           Case{"G0", true, {}},
           Case{"AA BX", true, {}},
       }) {
    const FillPattern pattern = ParseFillPattern(c.data);
    EXPECT_EQ(pattern.error, c.error) << '"' << c.data << '"';
    if (!c.error) {
      EXPECT_EQ(pattern.bytes, c.bytes) << '"' << c.data << '"';
    }
  }
}

}  // namespace
}  // namespace vk
