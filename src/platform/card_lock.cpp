#include "platform/card_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/exit_guard.h"

namespace vk::platform {

namespace {

// A process id and its line end, and then some.
constexpr std::size_t kPidTextMax = 32;

pid_t PidIn(int fd) {
  char text[kPidTextMax + 1] = {};
  const ssize_t n = ::pread(fd, text, kPidTextMax, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  if (pid <= 0 || end == text) return 0;
  // A holder that could not write its id leaves an earlier one's: name only
  // a process that lives.
  const bool alive = ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
  return alive ? static_cast<pid_t>(pid) : 0;
}

}  // namespace

CardLock::~CardLock() {
  if (fd_ >= 0) ::close(fd_);
}

CardLock::CardLock(CardLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), holder_(other.holder_), error_(other.error_) {}

CardLock& CardLock::operator=(CardLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    holder_ = other.holder_;
    error_ = other.error_;
  }
  return *this;
}

CardLock::Outcome CardLock::Take(const std::string& lockPath, bool wait) {
  // Made here, or there before: O_EXCL tells which, and neither open follows a link.
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd >= 0) return Lock(fd, wait, true);
  if (errno != EEXIST) {
    error_ = errno;
    problem_.clear();
    return Outcome::Failed;
  }
  fd = OpenExisting(lockPath, O_RDWR);
  // Another user's lock file of 0644, or a read-only file system: a lock
  // needs no writing.
  if (fd < 0 && (error_ == EACCES || error_ == EROFS)) fd = OpenExisting(lockPath, O_RDONLY);
  return fd < 0 ? (problem_.empty() ? Outcome::Failed : Outcome::Refused) : Lock(fd, wait, false);
}

CardLock::Outcome CardLock::TakeExisting(const std::string& path, bool wait) {
  const int fd = OpenExisting(path, O_RDONLY);
  return fd < 0 ? (problem_.empty() ? Outcome::Failed : Outcome::Refused) : Lock(fd, wait, false);
}

int CardLock::OpenExisting(const std::string& path, int access) {
  problem_.clear();
  const int fd = ::open(path.c_str(), access | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    error_ = errno;
    if (error_ == ELOOP) problem_ = "ist ein symbolischer Verweis";
    // A directory, or a socket, which no open reaches.
    if (error_ == EISDIR || error_ == ENXIO) problem_ = "ist keine gewöhnliche Datei";
  }
  return fd;
}

CardLock::Outcome CardLock::Lock(int fd, bool wait, bool created) {
  holder_ = 0;
  error_ = 0;
  problem_.clear();
  // Only an ordinary file of one name that belongs to root or to the running
  // user is a lock: a FIFO or device under the name, a second name of
  // someone's file or a file another user put there is neither locked, nor
  // given other rights, nor written.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error_ = errno;
    ::close(fd);
    return Outcome::Failed;
  }
  const uid_t self = ::geteuid();
  if (!S_ISREG(st.st_mode))
    problem_ = "ist keine gewöhnliche Datei";
  else if (st.st_nlink != 1)
    problem_ = "hat " + std::to_string(st.st_nlink) + " Namen (harte Verweise)";
  else if (st.st_uid != 0 && st.st_uid != self)
    problem_ = "gehört dem Benutzer " + std::to_string(st.st_uid) + ", nicht root oder dem eigenen";
  if (!problem_.empty()) {
    error_ = EEXIST;
    ::close(fd);
    return Outcome::Refused;
  }
  // Whatever the umask: another operator's program must be able to open it.
  if (created) ::fchmod(fd, 0666);
  while (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
    if (errno == EINTR && ExitRequestSignal() == 0) continue;
    error_ = errno;
    if (error_ == EWOULDBLOCK) holder_ = PidIn(fd);
    ::close(fd);
    return error_ == EWOULDBLOCK ? Outcome::Busy : Outcome::Failed;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  const bool writable = (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR;
  if (writable && (created || st.st_uid == self)) {
    char text[kPidTextMax];
    const int length = std::snprintf(text, sizeof text, "%ld\n", static_cast<long>(::getpid()));
    // The id is a courtesy for the next program's message; the lock holds without it.
    // Written over the old one and then cut to its length: a cut to 0 first
    // makes ext4 flush the file at close (its guard for files replaced by
    // truncation), a few milliseconds of every start.
    if (::pwrite(fd, text, static_cast<std::size_t>(length), 0) == length) (void)!::ftruncate(fd, length);
  }
  return Outcome::Taken;
}

std::string RealCardLockPath(std::uint16_t base, const std::string& runLock, const std::string& run) {
  char name[48];
  std::snprintf(name, sizeof name, "veldraskonit-card-0x%03X.lock", static_cast<unsigned>(base));
  struct stat st {};
  const bool hasRunLock = ::stat(runLock.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  return (hasRunLock ? runLock : run) + "/" + name;
}

}  // namespace vk::platform
