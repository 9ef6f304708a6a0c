#pragma once
// Whether a file is still the one that was read: its device, inode, size and
// modification time, as stat gives them (links followed). A file another
// program replaced (an editor's save by rename) or wrote into shows as changed.
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace vk::platform {

struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;

  bool operator==(const FileIdentity&) const = default;
};

// fsName is a file-system (UTF-8) name; nothing there (or nothing that can be
// examined) gives exists false.
FileIdentity IdentityOf(const std::string& fsName);

}  // namespace vk::platform
