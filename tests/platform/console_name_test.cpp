#include "platform/console_name.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace vk::platform {
namespace {

std::string Bytes(const char* text, std::size_t size) { return std::string(text, size); }

// Every name the file system may hold comes back byte for byte, and the screen
// shows one mark for each character it cannot show.
TEST(ConsoleName, EveryNameSurvivesTheTripAndShowsAMarkPerUnshownCharacter) {
  struct Case {
    std::string fileSystem;
    std::string shown;  // UTF-8
  };
  const Case cases[] = {
      {"rom.bin", "rom.bin"},
      {"Größe ä.hex", "Größe ä.hex"},  // characters CP437 has
      {"caf\xE9.bin", "caf■.bin"},     // Latin-1, not UTF-8
      {"euro€.bin", "euro■.bin"},      // UTF-8 without a CP437 code
      {"\xF0\x9F\x98\x80x", "■x"},     // four bytes, one character
      {"a\x01\x7F"
       "b",
       "a■■b"},                 // control characters
      {"\xE2\x82", "■■"},       // a character cut short
      {"\xC0\xAF", "■■"},       // overlong "/" is two bytes, no slash
      {"\xED\xA0\x80", "■■■"},  // a surrogate is no character
      {"☺?*", "☺?*"},           // glyphs CP437 has below 0x20
  };
  for (const Case& c : cases) {
    const std::string console = ConsoleName(c.fileSystem);
    EXPECT_EQ(FileSystemName(console), c.fileSystem) << c.shown;
    EXPECT_EQ(Utf8(ShownName(console)), c.shown) << c.shown;
  }
}

TEST(ConsoleName, ShownCharactersAreTheConsolesOwnCodes) {
  EXPECT_EQ(ConsoleName("Größe"), Cp437("Größe"));
  EXPECT_EQ(ConsoleName("caf\xE9"), Bytes("caf\0\xE9", 5));
  EXPECT_EQ(FileSystemName(Cp437("/tmp/Größe.bin")), "/tmp/Größe.bin");
}

TEST(ConsoleName, TextReadOffTheScreenFindsItsRealName) {
  const std::string latin = ConsoleName("caf\xE9.bin");
  const std::string other = ConsoleName("caf\xE8.bin");
  const std::string shown = ShownName(latin);
  EXPECT_EQ(NameShownAs(shown, {"x", latin, other}), latin);
  // A file really called as the text is shown is that file, not another.
  EXPECT_EQ(NameShownAs(shown, {latin, shown}), std::nullopt);
  EXPECT_EQ(NameShownAs("rom.bin", {"rom.bin"}), std::nullopt);
  EXPECT_EQ(NameShownAs("new.bin", {latin}), std::nullopt);
}

}  // namespace
}  // namespace vk::platform
