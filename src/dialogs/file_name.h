#pragma once
// What the file open dialog makes of its name line, and its checks of
// directories and names. Paths are CP437, "/" separated.
#include <string>

namespace vk {

// The longest path the console passes to the file system.
constexpr std::size_t kMaxPathLength = 4095;

bool HasWildcard(const std::string& text);

// The full name for the typed text: blanks around it dropped, a relative name
// counted from directory (ending in "/"), expanded; a name without extension
// or without name part completed from wildCard, unless it names a directory.
// "TEST" with "*.JED" gives TEST.JED (or TEST.jed when only that exists);
// with "*.*" just TEST (DOS appended a bare "." there, which named the same
// file; here it would name another).
std::string ComposeFileName(const std::string& typed, const std::string& directory, const std::string& wildCard);

// An existing directory whose file system answers (the stand-in of a drive
// that is ready, or a directory on it).
bool IsValidDirectory(const std::string& path);

// Its directory part empty or valid, and its name free of the characters
// DOS refused in names: ; , = + < > | " [ ] and the blank.
bool IsValidFileName(const std::string& path);

}  // namespace vk
