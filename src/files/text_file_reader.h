#pragma once
// Reading a data file as text, as the HEX and JEDEC readers did on DOS: the file
// ends at its physical end or at the first Ctrl-Z, a read error ends it too
// (and is remembered), and lines end in CR LF, CR or LF. Reads through a fixed
// buffer, so a huge file or line costs no more memory than a small one, and
// within the limits of its format, so that neither costs more time either.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/input_file.h"

namespace vk {

// What a format's files can be: a file larger than largestFile is not read
// (an ordinary file's size says so at the open, a stream stops there), a line
// longer than longestLine ends the read at once. Either makes OverLimit true.
struct TextLimits {
  std::size_t longestLine = std::numeric_limits<std::size_t>::max();
  std::uint64_t largestFile = std::numeric_limits<std::uint64_t>::max();
  // The batch program's inputs: "-" is standard input, a FIFO or a device
  // named on its command line is read too (within the limits).
  bool acceptStreams = false;
};

// Far larger than a HEX or S-record file of the whole buffer in one-byte
// records: a text image beyond it is not one, and reading it would only freeze
// the program.
inline constexpr std::uint64_t kLargestTextImage = 32ull * 1024 * 1024;

class TextFileReader {
 public:
  TextFileReader() = default;
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // Opens the file for reading, its name as the file system spells it (the
  // console turns its CP437 names into that first); false when that fails. A file over
  // the size limit opens as one that ends at once, with OverLimit set.
  bool Open(const std::string& path, const TextLimits& limits = {});
  void Close();

  // True at the physical end, at a Ctrl-Z and after a read error.
  bool AtEnd();
  bool ReadFailed() const { return readFailed_; }
  bool OverLimit() const { return lineTooLong_ || tooLarge_; }
  bool LineTooLong() const { return lineTooLong_; }
  // Why Open failed.
  const platform::InputFile& input() const { return file_; }

  // The next character, or -1 at the end.
  int ReadChar();

  // The next line without its line end, cut to maxLength characters (the rest
  // of a longer line is skipped). At the end it gives an empty line.
  std::string ReadLine(std::size_t maxLength);

 private:
  int Peek();
  void EndOverLimit(bool& which);

  platform::InputFile file_;
  bool readFailed_ = false;
  bool ended_ = false;
  bool lineTooLong_ = false;
  bool tooLarge_ = false;
  TextLimits limits_;
  std::uint64_t taken_ = 0;  // bytes read so far
  std::array<char, 65536> buffer_{};
  std::size_t pos_ = 0;
  std::size_t filled_ = 0;
};

}  // namespace vk
