#pragma once
// The lines of the change-directory dialog's tree. The first line is always
// "Laufwerke", standing for the list of file-system roots (the drives). For
// a directory the tree shows its root, each further component one level
// deeper ("└─┬" + name), then its subdirectories one level deeper again
// ("└┬─" for the first, " ├─" for the others); the last line is closed.
#include <string>
#include <vector>

namespace vk {

struct DirTreeEntry {
  std::string text;       // CP437: tree graphics and the name
  std::string directory;  // the full directory, or "Laufwerke"
};

struct DirTree {
  std::vector<DirTreeEntry> lines;
  int focused = 0;
};

extern const char* const kDriveListName;  // "Laufwerke"

// target: kDriveListName, or an absolute directory (without trailing "/"
// unless it is "/"). roots: the file-system roots ("/" first); the drive
// list focuses the root that holds current.
DirTree BuildDirTree(const std::string& target, const std::vector<std::string>& roots, const std::string& current);

}  // namespace vk
