/*
 * Finds the directory of the shipped type files: the override first, then "types" beside the
 * binary, then the installed path. Results end in a slash, so callers append the file name
 * directly.
 */
#include <filesystem>
#include <system_error>

#include "types/type_files.h"

namespace vk {

namespace {

std::string& OverrideDir() {
  static std::string dir;
  return dir;
}

std::string WithSlash(const std::filesystem::path& dir) {
  std::string text = dir.string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

}  // namespace

void SetShippedTypesDir(const std::string& dir) { OverrideDir() = dir; }

std::string ShippedTypesDir() {
  if (!OverrideDir().empty()) return WithSlash(OverrideDir());
  std::error_code error;
  // The link names the running binary whatever the current directory is; without it the result is
  // empty.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  std::filesystem::path binDir = exe.parent_path();
  std::filesystem::path buildTree = binDir / "types";
  if (std::filesystem::is_directory(buildTree, error)) return WithSlash(buildTree);
  return WithSlash((binDir / ".." / "share" / "veldraskonit" / "types").lexically_normal());
}

}  // namespace vk
