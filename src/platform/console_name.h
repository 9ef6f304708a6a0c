#pragma once
// File-system names inside the console. A name is whatever bytes the file
// system holds; the console's texts are CP437. Every character that CP437
// shows stands for itself; any other byte (one that is not part of valid
// UTF-8, a control character, a character without a CP437 code) is kept as
// the pair NUL + byte, so that the console text names the very same file
// again. No file name holds NUL, so the pair cannot be mistaken for a name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk::platform {

// The console text of a name as the file system spells it.
std::string ConsoleName(std::string_view fileSystemBytes);

// The name the file system gets for a console text (the inverse of ConsoleName).
std::string FileSystemName(const std::string& consoleText);

// The glyph shown for each character of a name that the screen cannot show.
constexpr char kUnshownGlyph = '\xFE';

// What the screen shows of a console text: kept bytes as one kUnshownGlyph
// per character they spell (per byte where they spell none).
std::string ShownName(const std::string& consoleText);

// The real name an operator means by text, read from the screen: the first of
// realNames that is shown as text, unless text is one of them itself.
std::optional<std::string> NameShownAs(const std::string& text, const std::vector<std::string>& realNames);

}  // namespace vk::platform
