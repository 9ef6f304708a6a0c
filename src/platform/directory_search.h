#pragma once
// Directory search where DOS searched with a wildcard and an attribute:
// names matched like DOS ("*" and "?", letter case ignored) and shown as the
// file system spells them (as console texts, console_name.h). Names beginning with "." are
// the platform's hidden files: the file search passes them over.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace vk::platform {

struct FoundEntry {
  std::string name;  // console text of the entry's own bytes
  bool isDirectory = false;
  std::uint64_t size = 0;
  std::time_t modified = 0;
};

// DOS-like match of a file name against a pattern: "*" stands for any run of
// characters, "?" for any one, letters compare without regard to case. As on
// DOS, a pattern ending in ".*" also takes names without an extension and one
// ending in "." takes exactly the names without one ("*.*" matches README).
bool MatchesWildcard(const std::string& name, const std::string& pattern);

enum class SearchKind {
  kFiles,        // ordinary files (links followed), hidden ones passed over
  kDirectories,  // directories (links followed), "." and ".." left out
};

// The entries of the directory dir whose names match pattern, sorted by name
// in character-code order; nothing when the directory cannot be read.
std::optional<std::vector<FoundEntry>> SearchDirectory(const std::string& dir, const std::string& pattern,
                                                       SearchKind kind);

// The entry of path when it names an ordinary file (links followed).
std::optional<FoundEntry> FindOrdinaryFile(const std::string& path);

bool IsDirectory(const std::string& path);

}  // namespace vk::platform
