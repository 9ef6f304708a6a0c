/*
 * Lists and looks up directory entries under console names, which are turned back into file-system
 * bytes for each system call. SearchDirectory sifts every entry by name first, then asks EntryOf
 * for its type, size and time, and sorts what remains. MatchesWildcard settles the DOS rules for
 * extensions before it leaves the comparison to Glob.
 */
#include "platform/directory_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "platform/path_expansion.h"

namespace vk::platform {

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Plain glob match with "*" and "?", letters without regard to case. Names
// are console texts, which may hold NUL (console_name.h): no C strings here.
bool Glob(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starPattern = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starPattern = ++p;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
      ++p;
      ++n;
    } else if (starPattern != std::string_view::npos) {
      // On a mismatch the last "*" takes one more character and matching resumes behind it. With
      // "*AC" and "ABAC", A fits but C fails on B; the star then grows to "AB" and the rest fits.
      // Earlier stars need no second try.
      p = starPattern;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::optional<FoundEntry> EntryOf(const std::string& path, const std::string& name) {
  struct stat st;
  // stat follows links, so a link whose target is gone yields no entry.
  if (::stat(FileSystemName(path).c_str(), &st) != 0) return std::nullopt;
  FoundEntry entry;
  entry.name = name;
  entry.isDirectory = S_ISDIR(st.st_mode);
  entry.size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
  entry.modified = st.st_mtime;
  if (!entry.isDirectory && !S_ISREG(st.st_mode)) return std::nullopt;
  return entry;
}

}  // namespace

bool MatchesWildcard(const std::string& name, const std::string& pattern) {
  const bool nameHasExtension = name.find('.') != std::string::npos;
  // For README, "*.*" is cut to "*" and matches; a name with a dot, even a leading one, goes
  // through the full pattern instead.
  if (pattern.ends_with(".*") && !nameHasExtension) {
    return Glob(name, std::string_view(pattern).substr(0, pattern.size() - 2));
  }
  if (pattern.ends_with(".") && pattern != "." && pattern != "..") {
    return !nameHasExtension && Glob(name, std::string_view(pattern).substr(0, pattern.size() - 1));
  }
  return Glob(name, pattern);
}

std::optional<std::vector<FoundEntry>> SearchDirectory(const std::string& dir, const std::string& pattern,
                                                       SearchKind kind) {
  // The deleter closes the directory on every way out.
  std::unique_ptr<DIR, int (*)(DIR*)> handle(::opendir(FileSystemName(dir).c_str()), ::closedir);
  if (!handle) return std::nullopt;
  std::vector<FoundEntry> found;
  const std::string prefix = WithTrailingSlash(dir);
  while (const dirent* item = ::readdir(handle.get())) {
    const std::string name = ConsoleName(item->d_name);
    if (name == "." || name == "..") continue;
    if (kind == SearchKind::kFiles && name[0] == '.') continue;
    if (!MatchesWildcard(name, pattern)) continue;
    // An entry deleted since readdir returned it has no result here and is passed over without
    // ending the search.
    auto entry = EntryOf(prefix + name, name);
    if (!entry || entry->isDirectory != (kind == SearchKind::kDirectories)) continue;
    found.push_back(std::move(*entry));
  }
  // std::string compares bytes as unsigned, so "Z" comes before "a" and codes from 0x80 up follow
  // all ASCII.
  std::sort(found.begin(), found.end(), [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
  return found;
}

std::optional<FoundEntry> FindOrdinaryFile(const std::string& path) {
  const PathParts parts = SplitPath(path);
  auto entry = EntryOf(path, parts.name + parts.ext);
  if (!entry || entry->isDirectory) return std::nullopt;
  return entry;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(FileSystemName(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace vk::platform
