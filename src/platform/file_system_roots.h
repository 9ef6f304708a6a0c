#pragma once
// The file-system roots that stand in for DOS drives: "/" and the mount points
// where removable and extra disks appear (under /media, /mnt and /run/media).
// A root is valid, like a drive that is ready, when its file system answers a
// free-space query.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vk::platform {

// Bytes free for an ordinary user on the file system that holds path; nothing
// when it does not answer.
std::optional<std::uint64_t> FreeSpace(const std::string& path);

// "/" and the mount points of a mount table (the text of /proc/self/mounts)
// that lie under /media, /mnt or /run/media, each once, sorted, without a
// trailing "/" (except "/").
std::vector<std::string> ParseMountRoots(const std::string& mountTable);

// The roots of this machine that answer the free-space query ("/" first).
std::vector<std::string> FileSystemRoots();

// The root of roots that holds the absolute path (the longest that is a whole
// leading part of it); "/" when none other does.
std::string RootOf(const std::string& path, const std::vector<std::string>& roots);

}  // namespace vk::platform
