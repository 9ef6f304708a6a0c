#pragma once
// Opening and reading an input with a bound, for every reader of data, type
// and configuration files. The open never blocks (a named pipe without a
// writer would wait), what was opened is checked before a byte is read (only
// an ordinary file, unless the caller takes streams: standard input, a FIFO or
// a device named on the batch command line), and no read takes more than the
// caller's limit, so /dev/zero, a sparse file of gigabytes or an endless line
// cost no more than a file of the limit's size.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace vk::platform {

enum class InputProblem {
  None,
  CannotOpen,  // error() holds errno (missing, no permission, ...)
  Directory,
  NotOrdinary,  // a device, FIFO or socket where an ordinary file is needed
  TooLarge,     // more than the limit is there (an ordinary file: its size said so before any read)
  ReadFailed,   // error() holds errno
};

class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // fsName is a file-system (UTF-8) name. acceptStreams lets a FIFO or a
  // character or block device through (read in blocking mode once open; a
  // FIFO without a writer yet is waited for at the first read). False with
  // problem() set.
  bool Open(const std::string& fsName, bool acceptStreams = false);
  // Standard input as a stream (the batch program's "-"); not closed here.
  void UseStandardInput();
  void Close();

  bool ordinary() const { return ordinary_; }
  // An ordinary file's size when it was opened; 0 for a stream.
  std::uint64_t size() const { return size_; }
  InputProblem problem() const { return problem_; }
  int error() const { return error_; }

  // Up to count bytes: the count read, 0 at the end, -1 on a read error
  // (problem() ReadFailed). Retries after a signal. A stream with nothing to
  // read yet (a FIFO whose writer comes later, a non-blocking standard input)
  // is waited for; an exit request (ExitRequestSignal) ends the wait with
  // ReadFailed and EINTR.
  ssize_t ReadSome(void* buffer, std::size_t count);
  // The whole input, when it holds at most limit bytes; otherwise false with
  // TooLarge, having read no more than limit + 1 bytes (an ordinary file
  // larger than limit is refused without reading) and holding none of them.
  // A read error gives false with bytes holding what was read before it.
  bool ReadAll(std::size_t limit, std::string& bytes);

 private:
  bool Fail(InputProblem problem, int error);
  bool WaitForData();

  int fd_ = -1;
  bool owned_ = false;
  bool ordinary_ = false;
  bool fifo_ = false;  // a FIFO not read from yet
  std::uint64_t size_ = 0;
  InputProblem problem_ = InputProblem::None;
  int error_ = 0;
};

// What went wrong, in English, for the batch program's messages: "is a
// directory", "is not an ordinary file", "is too large", or the errno's text.
std::string DescribeInputProblem(InputProblem problem, int error);

// The whole of fsName, at most limit bytes (Open, then ReadAll).
struct WholeInput {
  bool ok = false;
  InputProblem problem = InputProblem::None;
  int error = 0;
  std::string bytes;
};
WholeInput ReadWholeInput(const std::string& fsName, std::size_t limit, bool acceptStreams = false);

}  // namespace vk::platform
