/*
 * Works on path texts alone; the file system is asked only for the working directory. The
 * one-argument ExpandPath fetches that directory and passes it as base to the two-argument form,
 * which joins, splits at "/" and rebuilds the text. No state is kept between calls.
 */
#include "platform/path_expansion.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace vk::platform {

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  // ERANGE means the buffer was too small, so it doubles and the call is repeated; another failure
  // falls back to the root.
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return WithTrailingSlash(ConsoleName(buffer.data()));
}

std::string ExpandPath(const std::string& path, const std::string& base) {
  const std::string whole = !path.empty() && path[0] == '/' ? path : WithTrailingSlash(base) + path;
  std::vector<std::string> parts;
  std::size_t pos = 0;
  // With <= a final "/" yields one last empty part, which is dropped like those of "//". For
  // "/a/../b" the list goes a, empty, b, giving "/b".
  while (pos <= whole.size()) {
    std::size_t next = whole.find('/', pos);
    if (next == std::string::npos) next = whole.size();
    std::string part = whole.substr(pos, next - pos);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    pos = next + 1;
  }
  std::string result;
  for (const auto& part : parts) result += "/" + part;
  if (result.empty()) return "/";
  // "dir/", "dir/." and "dir/.." all name a directory: keep saying so.
  const bool endsAsDirectory =
      whole.back() == '/' || whole.ends_with("/.") || whole.ends_with("/..") || whole == "." || whole == "..";
  if (endsAsDirectory) result += "/";
  return result;
}

std::string ExpandPath(const std::string& path) { return ExpandPath(path, CurrentDirectory()); }

PathParts SplitPath(const std::string& path) {
  PathParts parts;
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  parts.dir = path.substr(0, nameStart);
  const std::size_t dot = path.rfind('.');
  // A dot before nameStart belongs to a directory: "a.b/c" has no ext. "x/.rc" gives an empty name
  // and ext ".rc".
  if (dot != std::string::npos && dot >= nameStart) {
    parts.name = path.substr(nameStart, dot - nameStart);
    parts.ext = path.substr(dot);
  } else {
    parts.name = path.substr(nameStart);
  }
  return parts;
}

std::string WithTrailingSlash(const std::string& path) {
  return !path.empty() && path.back() == '/' ? path : path + "/";
}

std::string WithoutTrailingSlash(const std::string& path) {
  std::string result = path;
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

}  // namespace vk::platform
