#pragma once
// A directory of its own for one test, removed with everything in it when the
// test ends.
#include <string>

namespace vk::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory, ending in "/".
  const std::string& path() const { return path_; }
  // path() + relative.
  std::string operator/(const std::string& relative) const { return path_ + relative; }

  // Writes bytes to the file relative (its directory must exist); returns its path.
  std::string Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;
  // Makes the directory relative and its parents; returns its path.
  std::string MakeDir(const std::string& relative) const;

 private:
  std::string path_;
};

}  // namespace vk::test
