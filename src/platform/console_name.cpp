#include "platform/console_name.h"

#include "platform/cp437.h"

namespace vk::platform {
namespace {

constexpr char kKept = '\0';

}  // namespace

std::string ConsoleName(std::string_view fileSystemBytes) {
  std::string out;
  out.reserve(fileSystemBytes.size());
  for (std::size_t i = 0; i < fileSystemBytes.size();) {
    const std::size_t length = Utf8CharacterLength(fileSystemBytes, i);
    if (length == 0) {
      out += kKept;
      out += fileSystemBytes[i++];
      continue;
    }
    const std::string_view character = fileSystemBytes.substr(i, length);
    const std::string code = Cp437(character);
    if (Utf8(code) == character) {
      out += code;
    } else {
      for (char byte : character) {
        out += kKept;
        out += byte;
      }
    }
    i += length;
  }
  return out;
}

std::string FileSystemName(const std::string& consoleText) {
  std::string out;
  out.reserve(consoleText.size());
  std::size_t shown = 0;  // start of the run of shown characters not yet converted
  for (std::size_t i = 0; i < consoleText.size(); ++i) {
    if (consoleText[i] != kKept) continue;
    out += Utf8(std::string_view(consoleText).substr(shown, i - shown));
    if (i + 1 < consoleText.size()) out += consoleText[++i];
    shown = i + 1;
  }
  out += Utf8(std::string_view(consoleText).substr(std::min(shown, consoleText.size())));
  return out;
}

std::string ShownName(const std::string& consoleText) {
  std::string out;
  out.reserve(consoleText.size());
  for (std::size_t i = 0; i < consoleText.size();) {
    if (consoleText[i] != kKept) {
      out += consoleText[i++];
      continue;
    }
    std::string kept;
    for (; i + 1 < consoleText.size() && consoleText[i] == kKept; i += 2) kept += consoleText[i + 1];
    if (i + 1 == consoleText.size() && consoleText[i] == kKept) ++i;
    for (std::size_t k = 0; k < kept.size();) {
      const std::size_t length = Utf8CharacterLength(kept, k);
      k += length == 0 ? 1 : length;
      out += kUnshownGlyph;
    }
  }
  return out;
}

std::optional<std::string> NameShownAs(const std::string& text, const std::vector<std::string>& realNames) {
  // Exact names are tried over the whole list first, so an earlier name that merely looks like
  // text cannot win. An empty result means either that text is itself real or that nothing
  // matches.
  for (const auto& name : realNames)
    if (name == text) return std::nullopt;
  for (const auto& name : realNames)
    if (ShownName(name) == text) return name;
  return std::nullopt;
}

}  // namespace vk::platform
