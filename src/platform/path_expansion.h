#pragma once
// Path expansion where DOS expanded drive, directory and name: absolute paths
// with "/" as the separator, "." and ".." resolved, the letter case kept (the
// file system is case-sensitive). Paths are console texts (console_name.h);
// the file-system calls take them through FileSystemName.
#include <string>

#include "platform/console_name.h"

namespace vk::platform {

// The process's working directory, ending in "/". The console never changes it.
std::string CurrentDirectory();

// The absolute form of path: a relative path counts from base (a directory,
// with or without its trailing "/"). "." and ".." and repeated "/" are
// resolved as text, without following links; ".." above "/" stays at "/".
// A trailing "/" of path is kept.
std::string ExpandPath(const std::string& path, const std::string& base);
std::string ExpandPath(const std::string& path);  // from CurrentDirectory()

// The parts of a path as DOS split them: dir up to and including the last "/",
// ext from the last "." of the rest on (with the "."), name in between.
struct PathParts {
  std::string dir;
  std::string name;
  std::string ext;
};
PathParts SplitPath(const std::string& path);

// path with a "/" at its end (unchanged when it has one).
std::string WithTrailingSlash(const std::string& path);
// path without its trailing "/", except for the root "/" itself.
std::string WithoutTrailingSlash(const std::string& path);

}  // namespace vk::platform
