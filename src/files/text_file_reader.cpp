#include "files/text_file_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/path_expansion.h"
#include "platform/regular_file.h"

namespace vk {

namespace {
constexpr int kCtrlZ = 0x1A;
}

TextFileReader::~TextFileReader() { Close(); }

bool TextFileReader::Open(const std::string& path) {
  Close();
  readFailed_ = false;
  ended_ = false;
  pos_ = filled_ = 0;
  fd_ = platform::OpenRegularFileForReading(platform::FileSystemName(path));
  return fd_ >= 0;
}

void TextFileReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int TextFileReader::Peek() {
  if (ended_) return -1;
  if (pos_ == filled_) {
    ssize_t n;
    do {
      n = fd_ >= 0 ? ::read(fd_, buffer_.data(), buffer_.size()) : -1;
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
      readFailed_ = n < 0;
      ended_ = true;
      return -1;
    }
    pos_ = 0;
    filled_ = static_cast<std::size_t>(n);
  }
  const int c = static_cast<unsigned char>(buffer_[pos_]);
  if (c == kCtrlZ) {
    ended_ = true;
    return -1;
  }
  return c;
}

bool TextFileReader::AtEnd() { return Peek() < 0; }

int TextFileReader::ReadChar() {
  const int c = Peek();
  if (c >= 0) ++pos_;
  return c;
}

std::string TextFileReader::ReadLine(std::size_t maxLength) {
  std::string line;
  // Whole runs of ordinary characters are taken from the buffer at once.
  while (Peek() >= 0) {
    const char* begin = buffer_.data() + pos_;
    const char* end = buffer_.data() + filled_;
    const char* stop = begin;
    while (stop != end && *stop != '\n' && *stop != '\r' && *stop != kCtrlZ) ++stop;
    const auto run = static_cast<std::size_t>(stop - begin);
    if (line.size() < maxLength) line.append(begin, std::min(run, maxLength - line.size()));
    pos_ += run;
    if (stop == end || *stop == kCtrlZ) continue;  // refill, or let Peek end the file
    ++pos_;
    if (*stop == '\r' && Peek() == '\n') ++pos_;
    break;
  }
  return line;
}

}  // namespace vk
