/*
 * Turns directory searches into the sorted entry list of a file dialog, and formats one entry as a
 * line of text. ReadFileList gathers the files matching the wildcard, then the subdirectories
 * whatever the wildcard, then "..", all under one limit, and sorts at the end. What is left out at
 * the limit is therefore whatever came last in that order of gathering.
 */
#include "dialogs/dir_entry.h"

#include <algorithm>
#include <cstdio>

#include "platform/console_name.h"
#include "platform/directory_search.h"
#include "platform/path_expansion.h"

namespace vk {
namespace {

DirEntry FromFound(const platform::FoundEntry& found) {
  return DirEntry{found.name, found.isDirectory, found.size, found.modified};
}

// The parent directory's own entry (its time stamp); the stand-in of 1 January
// 1980, 0:00 when the parent is the root, which no search reports.
DirEntry ParentEntry(const std::string& dir) {
  DirEntry parent{"..", true, 0, 0};
  std::tm start{};
  start.tm_year = 80;
  start.tm_mday = 1;
  // Minus one leaves it to mktime to find out whether summer time applied on that date.
  start.tm_isdst = -1;
  parent.modified = std::mktime(&start);
  // For "/home/x/" this expands "/home/x/.." to "/home", whose own entry is then looked up by name
  // in the directory above it.
  const std::string parentDir = platform::WithoutTrailingSlash(platform::ExpandPath(dir + ".."));
  if (parentDir == "/") return parent;
  const platform::PathParts parts = platform::SplitPath(parentDir);
  const std::string name = parts.name + parts.ext;
  if (auto found = platform::SearchDirectory(parts.dir, name, platform::SearchKind::kDirectories)) {
    // The name went in as a search pattern, so an entry must match it exactly before its time is
    // taken.
    for (const auto& entry : *found)
      if (entry.name == name) parent.modified = entry.modified;
  }
  return parent;
}

}  // namespace

bool FileListOrder(const DirEntry& a, const DirEntry& b) {
  const bool aParent = a.name == "..", bParent = b.name == "..";
  // When just one of the two is "..", a comes first if b is the parent, so ".." sinks to the end.
  // Two equal entries yield false in both directions, as std::sort demands.
  if (aParent != bParent) return bParent;
  if (a.isDirectory != b.isDirectory) return b.isDirectory;
  return a.name < b.name;
}

FileListing ReadFileList(const std::string& dir, const std::string& wildCard) {
  FileListing listing;
  auto add = [&](DirEntry entry) {
    if (listing.entries.size() >= kMaxFileEntries) {
      listing.tooMany = true;
      return;
    }
    listing.entries.push_back(std::move(entry));
  };
  if (auto files = platform::SearchDirectory(dir, wildCard, platform::SearchKind::kFiles))
    for (const auto& f : *files) add(FromFound(f));
  if (auto dirs = platform::SearchDirectory(dir, "*.*", platform::SearchKind::kDirectories))
    for (const auto& d : *dirs)
      if (d.name[0] != '.') add(FromFound(d));
  if (platform::ExpandPath(dir) != "/") add(ParentEntry(dir));
  std::sort(listing.entries.begin(), listing.entries.end(), FileListOrder);
  return listing;
}

std::string FileInfoLine(const DirEntry& entry, std::size_t width) {
  std::tm t{};
  localtime_r(&entry.modified, &t);
  char tail[64];
  const int n =
      std::snprintf(tail, sizeof tail, " %-9llu %2d.%2d.%4d  %2d:%02d", static_cast<unsigned long long>(entry.size),
                    t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min);
  const std::string after(tail, static_cast<std::size_t>(std::max(0, n)));
  std::string name = platform::ShownName(entry.name);
  name.resize(std::max<std::size_t>(name.size(), 12), ' ');
  // A long name gives way to the size, date and time, and says that it does.
  const std::size_t room = width > after.size() + 1 ? width - after.size() - 1 : 1;
  // With width 48 and a tail of 28 characters, room is 19: a name of 25 characters keeps 18 and
  // gets the mark, and the line is 1 + 19 + 28 = 48 long.
  if (name.size() > room) name = name.substr(0, room - 1) + kCutMark;
  return " " + name + after;
}

}  // namespace vk
