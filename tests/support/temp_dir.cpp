/*
 * Makes a uniquely named directory under the system's temporary one and removes it with its
 * contents on destruction. The other methods put the stored path, which ends in "/", before a
 * relative name, so they work only inside the object's lifetime.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace vk::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vk-test-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  // mkdtemp writes the chosen name over the X's, so it needs a writable buffer that ends in a null
  // byte.
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = std::string(name.data()) + "/";
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests may take permissions away, from the directory itself too (a read-only
  // directory); give them back, root first, so that an ordinary user can
  // remove everything.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  // A directory is visited before the walk goes down into it, so it gets its permissions back just
  // before it must be opened.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& relative, const std::string& bytes) const {
  const std::string file = path_ + relative;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + file);
  return file;
}

std::string TempDir::Read(const std::string& relative) const {
  // A missing file reads as "", the same as an empty one.
  std::ifstream in(path_ + relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TempDir::MakeDir(const std::string& relative) const {
  std::filesystem::create_directories(path_ + relative);
  return path_ + relative;
}

}  // namespace vk::test
