#include "dialogs/file_name.h"

#include <algorithm>

#include "platform/console_name.h"
#include "platform/directory_search.h"
#include "platform/file_system_roots.h"
#include "platform/path_expansion.h"

namespace vk {
namespace {

std::string Trimmed(const std::string& text) {
  // Only blanks count, so tabs stay. Once one non-blank is found, find_last_not_of must find one
  // too, and the length cannot wrap.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string WithoutWildcards(const std::string& text) {
  std::string out;
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != '?' && c != '*'; });
  return out;
}

// The extension was added from the wildcard, whose letter case says nothing
// about the file's: "rom" with "*.JED" finds rom.jed when there is no rom.JED.
std::string WithExtensionAsSpelled(const std::string& dir, const std::string& name, const std::string& ext) {
  const std::string exact = dir + name + ext;
  // The exact spelling wins when files in both spellings exist.
  if (ext.empty() || platform::FindOrdinaryFile(exact)) return exact;
  if (auto found = platform::SearchDirectory(dir, name + ext, platform::SearchKind::kFiles)) {
    // The name part must match letter for letter and the length must agree, so only the
    // extension's letters are left to the search: for "rom" an entry ROM.jed is passed over.
    for (const auto& entry : *found)
      if (entry.name.compare(0, name.size(), name) == 0 && entry.name.size() == name.size() + ext.size())
        return dir + entry.name;
  }
  return exact;
}

}  // namespace

bool HasWildcard(const std::string& text) { return text.find_first_of("?*") != std::string::npos; }

std::string WithListedName(const std::string& typed, const std::string& directory, const std::vector<DirEntry>& entries,
                           std::size_t focused) {
  std::string text = Trimmed(typed);
  std::string base;
  if (!text.empty() && text[0] == '/') {
    // An absolute path outside the listed directory cannot mean a list entry, so it goes back as
    // typed, blanks included.
    if (!text.starts_with(directory)) return typed;
    base = directory;
    text = text.substr(directory.size());
  }
  const std::size_t slash = text.find('/');
  std::vector<std::string> names;
  names.reserve(entries.size() + 1);
  // This entry appears twice in names, here and in its usual place; standing first gives it
  // precedence. An index past the end, as with an empty list, adds nothing.
  if (focused < entries.size()) names.push_back(entries[focused].name);
  for (const auto& entry : entries) names.push_back(entry.name);
  const auto real = platform::NameShownAs(text.substr(0, slash), names);
  if (!real) return typed;
  // Only the part before the first slash is replaced: "shown/x.bin" keeps its "/x.bin".
  return base + *real + (slash == std::string::npos ? "" : text.substr(slash));
}

std::string ComposeFileName(const std::string& typed, const std::string& directory, const std::string& wildCard) {
  std::string name = Trimmed(typed);
  if (name.empty() || name[0] != '/') name = directory + name;
  name = platform::ExpandPath(name);
  const platform::PathParts parts = platform::SplitPath(name);
  // A directory comes back without an extension, so that the caller can recognise it and list it.
  if ((!parts.name.empty() && !parts.ext.empty()) || platform::IsDirectory(name)) return name;
  const platform::PathParts wild = platform::SplitPath(wildCard);
  if (parts.name.empty() && parts.ext.empty()) return parts.dir + wild.name + wild.ext;
  if (parts.name.empty()) return parts.dir + wild.name + parts.ext;
  // A pattern keeps its wildcards and gains the extension: "TE*" with "*.JED" becomes "TE*.JED".
  if (HasWildcard(parts.name)) return parts.dir + parts.name + wild.ext;
  // From "*.*" the extension ".*" shrinks to ".", which is then cleared, so the name stays bare.
  std::string ext = WithoutWildcards(wild.ext);
  if (ext == ".") ext.clear();
  return WithExtensionAsSpelled(parts.dir, parts.name, ext);
}

bool IsValidDirectory(const std::string& path) {
  const std::string full = platform::ExpandPath(path);
  return platform::IsDirectory(full) && platform::FreeSpace(full).has_value();
}

bool IsValidFileName(const std::string& path) {
  const platform::PathParts parts = platform::SplitPath(path);
  if (!parts.dir.empty() && !IsValidDirectory(parts.dir)) return false;
  return !(parts.name + parts.ext).empty();
}

SaveNameFault CheckSaveName(const std::string& path) {
  const platform::PathParts parts = platform::SplitPath(path);
  const std::string name = parts.name + parts.ext;
  if (name.empty() || name == "." || name == ".." || HasWildcard(name)) return SaveNameFault::BadName;
  if (!parts.dir.empty() && !platform::IsDirectory(parts.dir)) return SaveNameFault::NoDirectory;
  return SaveNameFault::None;
}

}  // namespace vk
