#pragma once
// What a name that is to be saved to stands for. Only an ordinary file, or a
// name where nothing exists yet, may be replaced by writing beside it and
// renaming; a device, a named pipe, a socket or a directory under the name is
// never removed or renamed over. A symbolic link (or a chain of them) is
// followed to its final target, which is the file written; a dangling link
// gives the name its last link points to, so that saving creates that file.
#include <string>

namespace vk::platform {

enum class SaveTargetKind {
  Absent,     // nothing there: the file is created
  Ordinary,   // an ordinary file: replaced
  Stream,     // character or block device, FIFO, socket: written into, never replaced
  Directory,  // never written
  Unusable,   // a loop of links or a name that cannot be examined (errno says why)
};

struct SaveTarget {
  SaveTargetKind kind = SaveTargetKind::Unusable;
  std::string path;  // the final target: the file to create, replace or write into
  int error = 0;     // errno for Unusable
};

// fsName is a file-system (UTF-8) name.
SaveTarget ResolveSaveTarget(const std::string& fsName);

// True for the kinds that writing beside and renaming may put a file in place of.
inline bool Replaceable(SaveTargetKind kind) {
  return kind == SaveTargetKind::Absent || kind == SaveTargetKind::Ordinary;
}

// Whether path, not followed if a link, holds nothing or an ordinary file
// now: checked again just before a rename, for what came under the name
// since it was resolved. Async-signal-safe.
bool HoldsReplaceable(const std::string& path);

// Gives the file open on fd, which is to replace path, the permission bits
// of the file there, or those a new file gets under the umask.
void TakeReplacedMode(int fd, const std::string& path);

}  // namespace vk::platform
