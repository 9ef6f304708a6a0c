#include "platform/replacing_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/output_file.h"
#include "platform/save_target.h"

namespace vk::platform {

namespace {

// The random part mkostemp fills in, and the dot before it.
constexpr std::size_t kTempSuffix = 7;

// target + ".XXXXXX", with the name's base cut so that the temporary name is
// no longer than the longest name a directory holds: a target of 249..255
// bytes is a valid name and must be savable.
std::string TempPattern(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::string base = target.substr(0, std::min(target.size(), nameStart + (NAME_MAX - kTempSuffix)));
  return base + ".XXXXXX";
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool StatNoFollow(const std::string& path, struct stat& st) { return ::lstat(path.c_str(), &st) == 0; }

}  // namespace

ReplacingFile::~ReplacingFile() { Abandon(); }

bool ReplacingFile::Open(const std::string& target) {
  Abandon();
  failed_ = false;
  inPlace_ = false;
  const SaveTarget resolved = ResolveSaveTarget(target);
  if (!Replaceable(resolved.kind)) {
    failed_ = true;
    errno = resolved.kind == SaveTargetKind::Directory ? EISDIR
            : resolved.kind == SaveTargetKind::Stream  ? EEXIST
                                                       : resolved.error;
    return false;
  }
  target_ = resolved.path;
  std::string pattern = TempPattern(target_);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    // A directory this user may not write, holding a file they may: the file
    // is written in place, as the shell's ">" would.
    if (errno == EACCES && resolved.kind == SaveTargetKind::Ordinary) return OpenInPlace();
    failed_ = true;
    return false;
  }
  temp_ = name.data();
  struct stat old {};
  // When root replaces another user's file, that user keeps it.
  if (::stat(target_.c_str(), &old) == 0 && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
    (void)!::fchown(fd_, old.st_uid, old.st_gid);
  TakeReplacedMode(fd_, target_);
  return true;
}

bool ReplacingFile::OpenInPlace() {
  // The same checks as for a replacement: an ordinary file, reached without
  // a link, that is the file that was examined.
  const int saved = errno;
  struct stat before {};
  fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
  struct stat opened {};
  if (fd_ < 0 || ::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode) || !StatNoFollow(target_, before) ||
      !SameFile(before, opened)) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    failed_ = true;
    errno = saved;
    return false;
  }
  inPlace_ = true;
  pending_.clear();
  return true;
}

bool ReplacingFile::Write(const void* data, std::size_t size) {
  if (fd_ < 0 || failed_) return false;
  // In place, nothing is written before every byte is there: a save that
  // fails on the way leaves the file as it was.
  if (inPlace_)
    pending_.append(static_cast<const char*>(data), size);
  else if (!WriteAll(fd_, data, size))
    failed_ = true;
  return !failed_;
}

bool ReplacingFile::CommitInPlace() {
  // Over the old bytes first and cut to length after: what overlaps the old
  // contents needs no new room on a full disk.
  bool ok = ::lseek(fd_, 0, SEEK_SET) == 0 && WriteAll(fd_, pending_.data(), pending_.size()) &&
            ::ftruncate(fd_, static_cast<off_t>(pending_.size())) == 0 && ::fsync(fd_) == 0;
  const int error = errno;
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  pending_.clear();
  pending_.shrink_to_fit();
  if (!ok) {
    failed_ = true;
    errno = error;
  }
  return ok;
}

bool ReplacingFile::Commit() {
  if (fd_ < 0 || failed_) {
    Abandon();
    return false;
  }
  if (inPlace_) return CommitInPlace();
  struct stat written {};
  bool ok = ::fstat(fd_, &written) == 0 && ::fsync(fd_) == 0;
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  int error = errno;
  if (ok) ok = PutInPlace(error);
  if (!ok) {
    failed_ = true;
    // Only the file written here is removed, never what came under its name.
    struct stat now {};
    if (StatNoFollow(temp_, now) && SameFile(now, written)) ::unlink(temp_.c_str());
  }
  temp_.clear();
  // errno says why for the caller's message, whatever the unlink left.
  if (!ok) errno = error;
  return ok;
}

bool ReplacingFile::PutInPlace(int& error) {
  struct stat old {};
  if (!StatNoFollow(target_, old)) {
    if (errno != ENOENT) {
      error = errno;
      return false;
    }
    // Nothing there: the new file goes in only while that is so.
    if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) {
      error = errno;
      return false;
    }
    return PlainRename(error);
  }
  if (!S_ISREG(old.st_mode)) {
    error = EEXIST;
    return false;
  }
  // The new file and the old one change places in one step; what came back
  // must be the ordinary file just examined, else whatever another writer put
  // under the name meanwhile goes back where it was, and the save is refused.
  if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0) {
    if (errno != EINVAL && errno != ENOSYS) {
      error = errno;
      return false;
    }
    return PlainRename(error);
  }
  struct stat back {};
  if (StatNoFollow(temp_, back) && SameFile(back, old)) {
    ::unlink(temp_.c_str());
    return true;
  }
  // The swap back may meet yet another change: what is under the temporary
  // name then is removed (by Commit) only if it is the new file.
  ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE);
  error = EEXIST;
  return false;
}

bool ReplacingFile::PlainRename(int& error) {
  // A file system without exchange: the name is checked once more just before.
  if (!HoldsReplaceable(target_)) {
    error = EEXIST;
    return false;
  }
  if (std::rename(temp_.c_str(), target_.c_str()) == 0) return true;
  error = errno;
  return false;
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
  inPlace_ = false;
  pending_.clear();
}

}  // namespace vk::platform
