// The result object stays valid JSON whatever the texts in it hold: file
// names and messages with quotes, backslashes and control characters.
#include "batch/json_text.h"

#include <gtest/gtest.h>

namespace vk::batch {
namespace {

TEST(JsonText, StringsEscapeWhatJsonForbidsAndKeepTheRest) {
  const struct {
    std::string text, literal;
  } cases[] = {
      {"", R"("")"},
      {R"(a"b\c.bin)", R"("a\"b\\c.bin")"},
      {"line\nnext\ttab\r\x01\x1F", R"("line\u000anext\u0009tab\u000d\u0001\u001f")"},
      {"zurück ░ /", R"("zurück ░ /")"},
      {"\x7F~", "\"\x7F~\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.literal) << c.text;
}

}  // namespace
}  // namespace vk::batch
