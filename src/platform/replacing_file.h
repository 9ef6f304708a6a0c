#pragma once
// Writing a file so that a failed write never destroys the file it replaces:
// the new contents go into a temporary file beside the target, which is renamed
// over the target only when every write succeeded.
#include <cstddef>
#include <string>

namespace vk::platform {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile();  // abandons an uncommitted file
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary file in target's directory (the directory of the
  // file a link names, when target is a link or a chain of them: the file is
  // replaced, the links stay; a dangling link's file is created). False when
  // that fails, and at once (errno EISDIR or EEXIST) when something other
  // than an ordinary file exists under the name: a device, FIFO, socket or
  // directory is never renamed over.
  bool Open(const std::string& target);
  // Appends size bytes; false on any failure (later writes then do nothing).
  bool Write(const void* data, std::size_t size);
  // Flushes to disk and renames over the target (keeping an existing target's
  // permission bits). False when anything failed; the target is then untouched.
  bool Commit();
  // Removes the temporary file; the target is untouched.
  void Abandon();
  bool failed() const { return failed_; }

 private:
  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace vk::platform
