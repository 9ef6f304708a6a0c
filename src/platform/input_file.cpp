#include "platform/input_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/exit_guard.h"

namespace vk::platform {

InputFile::~InputFile() { Close(); }

bool InputFile::Fail(InputProblem problem, int error) {
  problem_ = problem;
  error_ = error;
  return false;
}

bool InputFile::Open(const std::string& fsName, bool acceptStreams) {
  Close();
  problem_ = InputProblem::None;
  error_ = 0;
  // Non-blocking only for the open itself: a pipe without a writer would wait.
  const int fd = ::open(fsName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Fail(InputProblem::CannotOpen, errno);
  fd_ = fd;
  owned_ = true;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    Close();
    return Fail(InputProblem::CannotOpen, error);
  }
  const bool stream = S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
  InputProblem problem = InputProblem::None;
  if (S_ISDIR(st.st_mode)) {
    problem = InputProblem::Directory;
  } else if (!S_ISREG(st.st_mode) && !(acceptStreams && stream)) {
    problem = InputProblem::NotOrdinary;
  }
  // A FIFO stays non-blocking until its writer has come (ReadSome waits for
  // it); a read in blocking mode before that would end at once, as empty.
  fifo_ = S_ISFIFO(st.st_mode);
  if (problem == InputProblem::None && !fifo_ && ::fcntl(fd, F_SETFL, O_RDONLY) != 0)
    problem = InputProblem::CannotOpen;
  if (problem != InputProblem::None) {
    const int error = errno;
    Close();
    return Fail(problem, error);
  }
  ordinary_ = S_ISREG(st.st_mode);
  size_ = ordinary_ ? static_cast<std::uint64_t>(st.st_size) : 0;
  return true;
}

void InputFile::UseStandardInput() {
  Close();
  problem_ = InputProblem::None;
  error_ = 0;
  fd_ = STDIN_FILENO;
  owned_ = false;
  fifo_ = false;
}

void InputFile::Close() {
  if (fd_ >= 0 && owned_) ::close(fd_);
  fd_ = -1;
  owned_ = false;
  ordinary_ = false;
  fifo_ = false;
  size_ = 0;
}

bool InputFile::WaitForData() {
  // An exit request ends the wait, as it ends a wait for the card; the poll
  // wakes now and then to see one that came just before it began.
  constexpr int kLookMs = 100;
  pollfd wanted{fd_, POLLIN, 0};
  for (;;) {
    if (ExitRequestSignal() != 0) return Fail(InputProblem::ReadFailed, EINTR);
    const int ready = ::poll(&wanted, 1, kLookMs);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return Fail(InputProblem::ReadFailed, errno);
  }
}

ssize_t InputFile::ReadSome(void* buffer, std::size_t count) {
  if (fd_ < 0) return -1;
  // A FIFO whose writer has not opened it yet is waited for, as cat does:
  // until then the poll does not return (Linux reports a hang-up only once a
  // writer has come and gone). Then it reads in blocking mode.
  if (fifo_) {
    if (!WaitForData()) return -1;
    if (::fcntl(fd_, F_SETFL, O_RDONLY) != 0) {
      Fail(InputProblem::ReadFailed, errno);
      return -1;
    }
    fifo_ = false;
  }
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, count);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    // Standard input left non-blocking by whoever started the program.
    if (errno == EAGAIN && WaitForData()) continue;
    if (problem_ != InputProblem::ReadFailed) Fail(InputProblem::ReadFailed, errno);
    return -1;
  }
}

bool InputFile::ReadAll(std::size_t limit, std::string& bytes) {
  bytes.clear();
  if (fd_ < 0) return false;
  if (ordinary_ && size_ > limit) return Fail(InputProblem::TooLarge, EFBIG);
  // A stream, or a file that grew since it was measured, stops one byte past
  // the limit: that byte alone says there is too much.
  constexpr std::size_t kChunk = 65536;
  while (bytes.size() <= limit) {
    const std::size_t have = bytes.size();
    const std::size_t want = std::min(kChunk, limit + 1 - have);
    bytes.resize(have + want);
    const ssize_t n = ReadSome(bytes.data() + have, want);
    if (n < 0) {
      bytes.resize(have);
      return false;
    }
    bytes.resize(have + static_cast<std::size_t>(n));
    if (n == 0) return true;
  }
  bytes.clear();
  return Fail(InputProblem::TooLarge, EFBIG);
}

std::string DescribeInputProblem(InputProblem problem, int error) {
  switch (problem) {
    case InputProblem::Directory: return "is a directory";
    case InputProblem::NotOrdinary: return "is not an ordinary file";
    case InputProblem::TooLarge: return "is too large";
    case InputProblem::None:
    case InputProblem::CannotOpen:
    case InputProblem::ReadFailed: break;
  }
  return std::strerror(error);
}

WholeInput ReadWholeInput(const std::string& fsName, std::size_t limit, bool acceptStreams) {
  WholeInput whole;
  InputFile file;
  // ReadAll runs only after a successful Open, so the problem copied below belongs to the step
  // that failed.
  whole.ok = file.Open(fsName, acceptStreams) && file.ReadAll(limit, whole.bytes);
  whole.problem = file.problem();
  whole.error = file.error();
  return whole;
}

}  // namespace vk::platform
