#include "platform/card_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd < 0) {
    error_ = errno;
    return Outcome::Failed;
  }
  return Lock(fd, wait, true);
}

CardLock::Outcome CardLock::TakeExisting(const std::string& path, bool wait) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error_ = errno;
    return Outcome::Failed;
  }
  return Lock(fd, wait, false);
}

CardLock::Outcome CardLock::Lock(int fd, bool wait, bool writable) {
  holder_ = 0;
  error_ = 0;
  // Only an ordinary file is a lock: a FIFO or device under the name is
  // neither locked, nor given other rights, nor written.
  struct stat st {};
  const bool examined = ::fstat(fd, &st) == 0;
  if (!examined || !S_ISREG(st.st_mode)) {
    error_ = examined ? EEXIST : errno;
    ::close(fd);
    return Outcome::Failed;
  }
  // Whatever the umask: another operator's program must be able to open it.
  if (writable) ::fchmod(fd, 0666);
  while (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
    if (errno == EINTR && ExitRequestSignal() == 0) continue;
    error_ = errno;
    if (error_ == EWOULDBLOCK) holder_ = PidIn(fd);
    ::close(fd);
    return error_ == EWOULDBLOCK ? Outcome::Busy : Outcome::Failed;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  if (writable) {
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

std::string RealCardLockPath(std::uint16_t base) {
  char name[48];
  std::snprintf(name, sizeof name, "veldraskonit-card-0x%03X.lock", static_cast<unsigned>(base));
  if (::access("/run/lock", W_OK | X_OK) == 0) return std::string("/run/lock/") + name;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime == '/') return std::string(runtime) + "/" + name;
  return "/run/user/" + std::to_string(::getuid()) + "/" + name;
}

}  // namespace vk::platform
