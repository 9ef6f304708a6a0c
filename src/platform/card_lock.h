#pragma once
// One program per card: an exclusive advisory lock (flock) on a lock file,
// held as long as the process lives. The kernel drops it when the process
// ends in any way, so a crash never leaves a stale lock. The holder writes
// its process id into the file, so that a second program can say who has the
// card.
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace vk::platform {

class CardLock {
 public:
  enum class Outcome { Taken, Busy, Failed };

  CardLock() = default;
  ~CardLock();
  CardLock(const CardLock&) = delete;
  CardLock& operator=(const CardLock&) = delete;
  CardLock(CardLock&& other) noexcept;
  CardLock& operator=(CardLock&& other) noexcept;

  // Opens lockPath (created, readable and writable by everyone, so that the
  // next operator's program can take it too) and locks it. wait: blocks until
  // the holder ends, or until an exit request (ExitRequestSignal) comes, which
  // gives Failed with EINTR. Busy: holder() names the other process (0 when
  // its id cannot be read). Failed: error() holds errno.
  Outcome Take(const std::string& lockPath, bool wait);
  // Locks a file that exists and may not be written (read-only open).
  Outcome TakeExisting(const std::string& path, bool wait);

  bool held() const { return fd_ >= 0; }
  pid_t holder() const { return holder_; }
  int error() const { return error_; }

 private:
  Outcome Lock(int fd, bool wait, bool writable);

  int fd_ = -1;
  pid_t holder_ = 0;
  int error_ = 0;
};

// The lock file of the real card at base: under /run/lock, or in the runtime
// directory ($XDG_RUNTIME_DIR, else /run/user/UID) when /run/lock cannot be
// written.
std::string RealCardLockPath(std::uint16_t base);

}  // namespace vk::platform
