/*
 * Lists the places that act as drives and tells which of them holds a path. FileSystemRoots reads
 * the kernel's mount table, ParseMountRoots cuts it down to the wanted mount points, and FreeSpace
 * then drops those that do not answer. RootOf works only on the list it is given.
 */
#include "platform/file_system_roots.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/path_expansion.h"

namespace vk::platform {

namespace {

// The mount table writes blanks, tabs, newlines and backslashes as \ooo.
std::string DecodeMountField(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // Three characters must follow the backslash, and all must be octal; otherwise it is copied as
    // it stands. "\040" becomes character 32, a blank.
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
        out += static_cast<char>(std::stoi(digits, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

bool IsRemovableMountPoint(const std::string& path) {
  for (const char* base : {"/media", "/mnt", "/run/media"}) {
    const std::string prefix = base;
    // The added "/" keeps a sibling such as /mnt2 from counting as part of /mnt.
    if (path == prefix || path.starts_with(prefix + "/")) return true;
  }
  return false;
}

}  // namespace

std::optional<std::uint64_t> FreeSpace(const std::string& path) {
  struct statvfs info;
  if (::statvfs(FileSystemName(path).c_str(), &info) != 0) return std::nullopt;
  // Widened before multiplying, so that a large block count cannot overflow a narrower type.
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

std::vector<std::string> ParseMountRoots(const std::string& mountTable) {
  std::vector<std::string> roots{"/"};
  std::istringstream lines(mountTable);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, mountPoint;
    if (!(fields >> device >> mountPoint)) continue;
    const std::string path = WithoutTrailingSlash(ConsoleName(DecodeMountField(mountPoint)));
    if (IsRemovableMountPoint(path)) roots.push_back(path);
  }
  // unique removes only neighbours, so the sort must come first; it also puts "/" in front.
  std::sort(roots.begin(), roots.end());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  return roots;
}

std::vector<std::string> FileSystemRoots() {
  std::ifstream file("/proc/self/mounts");
  std::stringstream text;
  text << file.rdbuf();
  std::vector<std::string> roots;
  for (const auto& root : ParseMountRoots(text.str())) {
    // "/" stays even without an answer, so the list is never empty.
    if (root == "/" || FreeSpace(root)) roots.push_back(root);
  }
  return roots;
}

std::string RootOf(const std::string& path, const std::vector<std::string>& roots) {
  std::string best = "/";
  for (const auto& root : roots) {
    // With /mnt and /mnt/usb in the list, /mnt/usb/a gets /mnt/usb, while /mnt/usb2 gets /mnt.
    if (root.size() > best.size() && (path == root || path.starts_with(root + "/"))) best = root;
  }
  return best;
}

}  // namespace vk::platform
