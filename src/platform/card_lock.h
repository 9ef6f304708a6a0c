#pragma once
// One program per card: an exclusive advisory lock (flock) on a lock file,
// held as long as the process lives. The kernel drops it when the process
// ends in any way, so a crash never leaves a stale lock. The holder writes
// its process id into the file, so that a second program can say who has the
// card.
//
// The lock's directory may be shared (/run/lock, a state directory several
// users reach), so what stands under the name may have been planted: a
// symbolic link, a hard link to someone's file, a file of another user. Such
// a file is refused, never followed, never written and never given rights;
// only a file this program created gets its mode set, and the holder's id goes
// only into a file that was created here or belongs to the running user.#include <sys/types.h>

#include <cstdint>
#include <string>

namespace vk::platform {

class CardLock {
 public:
  enum class Outcome { Taken, Busy, Failed, Refused };

  CardLock() = default;
  ~CardLock();
  CardLock(const CardLock&) = delete;
  CardLock& operator=(const CardLock&) = delete;
  CardLock(CardLock&& other) noexcept;
  CardLock& operator=(CardLock&& other) noexcept;

  // Locks lockPath: a new file is created readable and writable by everyone,
  // so that the next operator's program can take it too; an existing one is
  // opened for writing where it may be, else for reading. wait: blocks until
  // the holder ends, or until an exit request (ExitRequestSignal) comes, which
  // gives Failed with EINTR. Busy: holder() names the other process (0 when
  // its id cannot be read). Failed: error() holds errno (the file could not
  // be made or opened). Refused: problem() says what is wrong with the file.
  Outcome Take(const std::string& lockPath, bool wait);
  // Locks a file that exists, opened for reading only, under the same rules.
  Outcome TakeExisting(const std::string& path, bool wait);

  bool held() const { return fd_ >= 0; }
  pid_t holder() const { return holder_; }
  int error() const { return error_; }
  // For Refused: what is wrong, in German words that follow the file's name
  // ("ist ein symbolischer Verweis").
  const std::string& problem() const { return problem_; }

 private:
  // Opens an existing lock file without following a link; -1 with error_ set.
  int OpenExisting(const std::string& path, int access);
  Outcome Lock(int fd, bool wait, bool created);

  int fd_ = -1;
  pid_t holder_ = 0;
  int error_ = 0;
  std::string problem_;
};

// The lock file of the real card at base, in the one place every user's
// program looks: /run/lock, or /run where the system has no /run/lock. The
// place is the same whoever runs the program, so one card has one lock; the
// lock is taken while the process is still root, and a user who may not
// make it there is refused instead of locking in a place of their own.
// runLock and run stand in for those directories in tests.
std::string RealCardLockPath(std::uint16_t base, const std::string& runLock = "/run/lock",
                             const std::string& run = "/run");

}  // namespace vk::platform
