// Names the user typed reach the terminal written out: whatever message
// prints a file name, a --log path, a type name, the types pattern or an
// unknown word, not one control character of it gets through.
#include <gtest/gtest.h>

#include "batch/batch_runner.h"

namespace vk::test {
namespace {

// The bytes of text below 0x20 other than the line ends, and DEL.
std::string ControlBytes(const std::string& text) {
  std::string found;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F) found += c;
  return found;
}

TEST(BatchOutsideText, EveryMessageWithANameWritesItsControlCharactersOut) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  const std::string title = "\x1B]0;T\x07";  // would set the window's title
  const std::string red = "\x1B[31m";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    std::string shown;  // how the name must appear on standard error
  };
  const Case cases[] = {
      {"image file",
       {"verify", "--type", "27C256", "--format", "bin", "--file", "gone" + title + ".bin"},
       {},
       "gone\\e]0;T\\a.bin"},
      {"job log", {"blank", "--type", "27C256", "--log", "no/dir" + red + ".log"}, {}, "no/dir\\e[31m.log"},
      {"type name", {"blank", "--type", "27C256" + red}, {}, "27C256\\e[31m"},
      {"types pattern", {"types", "27" + red + "*"}, {}, "27\\e[31m*"},
      {"info name", {"info", "x\x07\x08"}, {}, "x\\a\\b"},
      {"unknown option", {"blank", "--bogus\x1B[2J"}, {}, "--bogus\\e[2J"},
      {"unknown command",
       {"blank\x9B"
        "2J"},
       {},
       "blank\\x9B2J"},
      // The card's messages come in code page 437, whose glyphs show the control codes.
      {"card file from the environment",
       {"blank", "--type", "27C256"},
       {{"VELDRASKONIT_SIM", "no" + red + ".cfg"}},
       "no←[31m.cfg"},
      {"card file option", {"blank", "--type", "27C256", "--sim", "no\r\n" + red + ".cfg"}, {}, "no♪◙←[31m.cfg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> env = c.env;
    if (env.empty()) env.emplace_back("VELDRASKONIT_SIM", config);
    const BatchRun run = RunBatch(dir, c.args, "", {}, env);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(Has(run.err, c.shown)) << run.err;
    EXPECT_EQ(ControlBytes(run.err + run.out), "") << run.err;
  }
}

}  // namespace
}  // namespace vk::test
