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
  // replaced, the links stay; a dangling link's file is created). It gets the
  // old file's permission bits, and its owner and group where the process may
  // give them (root replacing another user's file). False when that fails,
  // and at once (errno EISDIR or EEXIST) when something other than an
  // ordinary file exists under the name: a device, FIFO, socket or directory
  // is never renamed over. Where the directory may not be written but the
  // file may, the file is written in place instead (see Commit).
  bool Open(const std::string& target);
  // Appends size bytes; false on any failure (later writes then do nothing).
  bool Write(const void* data, std::size_t size);
  // Flushes to disk and puts the new file in the target's place: exchanged
  // with an existing target in one step and kept only when what came back is
  // the ordinary file that was there, else swapped back and refused (EEXIST);
  // moved to a name that holds nothing only while it holds nothing; a file
  // system without those steps gets a rename after one more check. False
  // when anything failed; the target is then untouched. In place, the bytes
  // held until now replace the file's contents (a failure on the way there
  // can leave the file cut, as with the shell's ">").
  bool Commit();
  // Removes the temporary file; the target is untouched.
  void Abandon();
  bool failed() const { return failed_; }
  // The file is written in place (its directory may not be written).
  bool inPlace() const { return inPlace_; }

 private:
  bool OpenInPlace();
  bool CommitInPlace();
  bool PutInPlace(int& error);
  bool PlainRename(int& error);

  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool failed_ = false;
  bool inPlace_ = false;
  std::string pending_;  // in place: the bytes to write at the commit
};

}  // namespace vk::platform
