#include "files/text_file_reader.h"

#include <algorithm>


namespace vk {

namespace {
constexpr int kCtrlZ = 0x1A;
}

TextFileReader::~TextFileReader() { Close(); }

bool TextFileReader::Open(const std::string& path, const TextLimits& limits) {
  Close();
  readFailed_ = false;
  ended_ = false;
  lineTooLong_ = tooLarge_ = false;
  limits_ = limits;
  taken_ = 0;
  pos_ = filled_ = 0;
  if (limits.acceptStreams && path == "-") {
    file_.UseStandardInput();
    return true;
  }
  if (!file_.Open(path, limits.acceptStreams)) return false;
  if (file_.ordinary() && file_.size() > limits.largestFile) EndOverLimit(tooLarge_);
  return true;
}

void TextFileReader::EndOverLimit(bool& which) {
  which = true;
  ended_ = true;
}

void TextFileReader::Close() { file_.Close(); }

int TextFileReader::Peek() {
  if (ended_) return -1;
  if (pos_ == filled_) {
    const ssize_t n = file_.ReadSome(buffer_.data(), buffer_.size());
    if (n <= 0) {
      readFailed_ = n < 0;
      ended_ = true;
      return -1;
    }
    pos_ = 0;
    filled_ = static_cast<std::size_t>(n);
    taken_ += filled_;
    if (taken_ > limits_.largestFile) {  // a stream, or a file that grew
      EndOverLimit(tooLarge_);
      return -1;
    }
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
  std::size_t length = 0;  // of the whole line, beyond maxLength too
  // Whole runs of ordinary characters are taken from the buffer at once.
  while (Peek() >= 0) {
    const char* begin = buffer_.data() + pos_;
    const char* end = buffer_.data() + filled_;
    const char* stop = begin;
    while (stop != end && *stop != '\n' && *stop != '\r' && *stop != kCtrlZ) ++stop;
    const auto run = static_cast<std::size_t>(stop - begin);
    if (line.size() < maxLength) line.append(begin, std::min(run, maxLength - line.size()));
    pos_ += run;
    length += run;
    if (length > limits_.longestLine) {
      // No record of the format is this long: the rest is not worth reading.
      EndOverLimit(lineTooLong_);
      break;
    }
    if (stop == end || *stop == kCtrlZ) continue;  // refill, or let Peek end the file
    ++pos_;
    if (*stop == '\r' && Peek() == '\n') ++pos_;
    break;
  }
  return line;
}

}  // namespace vk
