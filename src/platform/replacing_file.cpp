/*
 * Collects new contents in a temporary file and puts it in the target's place by a rename. The
 * calls run Open, Write as often as needed, then Commit or Abandon; fd_ and temp_ tell what is
 * still to be cleaned up. A failure sets failed_, which blocks further writes and makes Commit
 * discard the file, until the next Open resets it.
 */
#include "platform/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/output_file.h"
#include "platform/save_target.h"

namespace vk::platform {

ReplacingFile::~ReplacingFile() { Abandon(); }

bool ReplacingFile::Open(const std::string& target) {
  Abandon();
  failed_ = false;
  const SaveTarget resolved = ResolveSaveTarget(target);
  if (!Replaceable(resolved.kind)) {
    failed_ = true;
    errno = resolved.kind == SaveTargetKind::Directory ? EISDIR
            : resolved.kind == SaveTargetKind::Stream  ? EEXIST
                                                       : resolved.error;
    return false;
  }
  target_ = resolved.path;
  // Same directory means same file system, which rename requires. mkostemp overwrites the X's in
  // place, hence the writable, NUL-terminated copy.
  std::string pattern = target_ + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    failed_ = true;
    return false;
  }
  temp_ = name.data();
  TakeReplacedMode(fd_, target_);
  return true;
}

bool ReplacingFile::Write(const void* data, std::size_t size) {
  if (fd_ < 0 || failed_) return false;
  if (!WriteAll(fd_, data, size)) failed_ = true;
  return !failed_;
}

bool ReplacingFile::Commit() {
  if (fd_ < 0 || failed_) {
    Abandon();
    return false;
  }
  // The data must be on disk before the name leads to it, or a crash could leave an incomplete
  // file there.
  bool ok = ::fsync(fd_) == 0;
  // close stands first so that it runs even after a failed fsync.
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (ok && !HoldsReplaceable(target_)) {
    errno = EEXIST;
    ok = false;
  }
  if (ok) ok = std::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    // errno says why for the caller's message, whatever the unlink leaves.
    const int error = errno;
    failed_ = true;
    ::unlink(temp_.c_str());
    errno = error;
  }
  temp_.clear();
  return ok;
}

void ReplacingFile::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

}  // namespace vk::platform
