#pragma once
// What the file open dialog makes of its name line, and its checks of
// directories and names. Paths are CP437, "/" separated.
#include <string>
#include <vector>

#include "dialogs/dir_entry.h"

namespace vk {

// The longest path the console passes to the file system.
constexpr std::size_t kMaxPathLength = 4095;

bool HasWildcard(const std::string& text);

// The typed text with a name read off the list put back as the entry's real
// name: when the text's first part below directory is shown as an entry's
// name (console_name.h) and names no entry itself, the entry's name takes
// its place, so "caf\xFE.bin" taken from the list opens the file of that
// entry. Of several entries shown alike, the focused one comes first.
std::string WithListedName(const std::string& typed, const std::string& directory, const std::vector<DirEntry>& entries,
                           std::size_t focused);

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

// Its directory part empty or valid, and a name part that is not empty. Any
// other name can exist here, blanks, ";" and characters beyond ASCII
// included (the rules of DOS names do not hold), so any name a directory
// listing shows can be chosen.
bool IsValidFileName(const std::string& path);

// What stands in the way of saving under a name (a console text) before the
// file system is asked: a name part that is empty, "." or "..", or holds a
// wildcard; a directory part that names no directory (a relative one counts
// from the working directory).
enum class SaveNameFault { None, BadName, NoDirectory };
SaveNameFault CheckSaveName(const std::string& path);

}  // namespace vk
