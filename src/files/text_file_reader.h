#pragma once
// Reading a data file as text, as the HEX and JEDEC readers did on DOS: the file
// ends at its physical end or at the first Ctrl-Z, a read error ends it too
// (and is remembered), and lines end in CR LF, CR or LF. Reads through a fixed
// buffer, so a huge file or line costs no more memory than a small one.
#include <array>
#include <cstddef>
#include <string>

#include "platform/input_file.h"

namespace vk {

class TextFileReader {
 public:
  TextFileReader() = default;
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // Opens the console path for reading; false when that fails.
  bool Open(const std::string& path);
  void Close();

  // True at the physical end, at a Ctrl-Z and after a read error.
  bool AtEnd();
  bool ReadFailed() const { return readFailed_; }

  // The next character, or -1 at the end.
  int ReadChar();

  // The next line without its line end, cut to maxLength characters (the rest
  // of a longer line is skipped). At the end it gives an empty line.
  std::string ReadLine(std::size_t maxLength);

 private:
  int Peek();

  platform::InputFile file_;
  bool readFailed_ = false;
  bool ended_ = false;
  std::array<char, 65536> buffer_{};
  std::size_t pos_ = 0;
  std::size_t filled_ = 0;
};

}  // namespace vk
