#include "production/file_serial_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <sstream>

#include "platform/input_file.h"
#include "platform/replacing_file.h"

namespace vk::production {

namespace {

// Far more than any number of sequences a station keeps.
constexpr std::size_t kLargestStoreFile = 1 << 20;

std::string Directory(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates the missing directories of path's directory (the state directory
// on a first take), owner-only.
void MakeDirectories(const std::string& dir) {
  for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
    ::mkdir(dir.substr(0, slash).c_str(), 0700);
    if (slash == std::string::npos) return;
  }
}

class HeldLock {
 public:
  ~HeldLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Take(const std::string& path, std::string& problem) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0600);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      problem = path + ": the serial store's lock cannot be opened (" +
                (fd_ < 0 ? std::strerror(errno) : "not an ordinary file") + ")";
      return false;
    }
    int r;
    do r = ::flock(fd_, LOCK_EX);
    while (r != 0 && errno == EINTR);
    if (r != 0) problem = path + ": the serial store cannot be locked (" + std::strerror(errno) + ")";
    return r == 0;
  }

 private:
  int fd_ = -1;
};

// The sequences of the file's text; false at the first line that is none.
bool ParseSequences(const std::string& text, std::map<std::string, std::uint64_t>& sequences, int& badLine) {
  std::istringstream lines(text);
  std::string line;
  for (badLine = 1; std::getline(lines, line); ++badLine) {
    if (line.empty() || line[0] == '#') continue;
    const auto blank = line.find(' ');
    if (blank == std::string::npos) return false;
    const std::string name = line.substr(0, blank), number = line.substr(blank + 1);
    if (!ValidSequenceName(name) || number.empty() || number.size() > 19 || sequences.count(name)) return false;
    std::uint64_t next = 0;
    for (const char c : number) {
      if (c < '0' || c > '9') return false;
      next = next * 10 + static_cast<std::uint64_t>(c - '0');
    }
    sequences[name] = next;
  }
  return true;
}

bool SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Takes the lock and reads the sequences; false with a message.
bool LockAndRead(const std::string& path, HeldLock& lock, std::map<std::string, std::uint64_t>& sequences,
                 std::string& problem) {
  MakeDirectories(Directory(path));
  if (!lock.Take(path + ".lock", problem)) return false;
  const platform::WholeInput input = platform::ReadWholeInput(path, kLargestStoreFile);
  if (!input.ok && !(input.problem == platform::InputProblem::CannotOpen && input.error == ENOENT)) {
    problem =
        path + ": the serial store cannot be read (" + platform::DescribeInputProblem(input.problem, input.error) + ")";
    return false;
  }
  // A file that is not what this program wrote is never taken for a new
  // sequence: starting again would hand out its numbers twice.
  int badLine = 0;
  if (input.ok && !ParseSequences(input.bytes, sequences, badLine)) {
    problem = path + ": line " + std::to_string(badLine) + " is no \"NAME NEXT\" of a serial sequence";
    return false;
  }
  return true;
}

}  // namespace

bool FileSerialStore::Usable(std::string& problem) {
  HeldLock lock;
  std::map<std::string, std::uint64_t> sequences;
  return LockAndRead(path_, lock, sequences, problem);
}

SerialTake FileSerialStore::Take(const SerialRequest& request) {
  SerialTake take;
  HeldLock lock;
  std::map<std::string, std::uint64_t> sequences;
  if (!LockAndRead(path_, lock, sequences, take.problem)) return take;
  const auto known = sequences.find(request.name);
  const std::uint64_t next = known != sequences.end() ? known->second : request.start;
  const NextNumbers numbers = NumbersFrom(next, request);
  if (!numbers.fits) {
    take.outcome = TakeOutcome::TooLarge;
    take.problem = TooLargeText(next, request);
    return take;
  }
  sequences[request.name] = numbers.next;

  std::string text = "# veldraskonit serial sequences: NAME NEXT (the next number to hand out)\n";
  for (const auto& [name, value] : sequences) text += name + " " + std::to_string(value) + "\n";
  platform::ReplacingFile file;
  const bool written = file.Open(path_) && file.Write(text.data(), text.size()) && file.Commit();
  if (!written || !SyncDirectory(Directory(path_))) {
    take.problem = path_ + ": the serial store cannot be written (" + std::strerror(errno) + ")";
    return take;
  }
  take.outcome = TakeOutcome::Taken;
  take.numbers = numbers.numbers;
  return take;
}

}  // namespace vk::production
