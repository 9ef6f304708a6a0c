#include "files/hex_file.h"

#include <cstdint>
#include <string>

#include "files/text_file_reader.h"
#include "platform/hex_text.h"

namespace vk {

namespace {

// A text line holds at most 255 characters; the rest of a longer line is lost.
constexpr std::size_t kMaxLine = 255;
// The longest valid record (255 data bytes): a longer line makes the file
// faulty at once, without reading the rest of it.
constexpr std::size_t kLongestRecord = 1 + 2 * (1 + 2 + 1 + 255 + 1);

// Marks the file faulty; the first fault is the one the result names.
class Faults {
 public:
  explicit Faults(HexFileRead& read) : read_(read) {}
  void Set(int line, FileFault fault, const char* text) {
    if (!read_.faulty) read_.diagnostics.push_back({line, fault, text});
    read_.faulty = true;
  }
  bool Any() const { return read_.faulty; }

 private:
  HexFileRead& read_;
};

// One record line: the byte parser over the line with the running sum.
class RecordParser {
 public:
  RecordParser(const std::string& line, int lineNo, Faults& faults) : line_(line), lineNo_(lineNo), faults_(faults) {}

  // The next two characters (one at the line's end) as a byte; a missing
  // character or one that is not a hex digit gives 0 and marks the file.
  std::uint8_t NextByte() {
    unsigned value = 0;
    const std::size_t available = pos_ < line_.size() ? line_.size() - pos_ : 0;
    if (available == 0) faults_.Set(lineNo_, FileFault::CountMismatch, "the record ends before its count");
    for (std::size_t k = 0; k < 2 && k < available; ++k) {
      const int digit = HexDigitValue(line_[pos_ + k]);
      if (digit < 0) {
        faults_.Set(lineNo_, FileFault::NotHexDigits, "not a record of hex digits");
        value = 0;
        break;
      }
      value = value * 16 + static_cast<unsigned>(digit);
    }
    const auto byte = static_cast<std::uint8_t>(value);
    sum_ = static_cast<std::uint16_t>(sum_ + byte);
    pos_ += 2;
    return byte;
  }

  bool SumIsZero() const { return (sum_ & 0xFF) == 0; }

 private:
  const std::string& line_;
  const int lineNo_;
  Faults& faults_;
  std::size_t pos_ = 1;  // just behind the mark
  std::uint16_t sum_ = 0;
};

}  // namespace

TextLimits HexFileLimits() {
  TextLimits limits;
  limits.longestLine = kLongestRecord;
  limits.largestFile = kLargestTextImage;
  return limits;
}

HexFileRead ReadHexFile(TextFileReader& file, std::uint32_t bufferEnd) {
  HexFileRead read;
  Faults faults(read);
  int lineNo = 0;
  do {
    const std::string line = file.ReadLine(kMaxLine);
    ++lineNo;
    if (file.LineTooLong()) {
      faults.Set(lineNo, FileFault::LineTooLong, "line too long");
      return read;
    }
    if (file.OverLimit()) {
      faults.Set(0, FileFault::TooLarge, "larger than any HEX file");
      return read;
    }
    if (file.ReadFailed()) {
      faults.Set(lineNo, FileFault::ReadError, "read error");
      continue;
    }
    if (line.empty() || line[0] != ':') {
      faults.Set(lineNo, FileFault::NoRecordMark, "a record starts with ':'");
      continue;
    }
    RecordParser record(line, lineNo, faults);
    const std::uint8_t count = record.NextByte();
    if (faults.Any()) continue;
    const std::uint8_t high = record.NextByte();
    if (faults.Any()) continue;
    const std::uint8_t low = record.NextByte();
    if (faults.Any()) continue;
    std::uint32_t address = high * 256u + low;
    // Count and address both 0 end the file, whatever the type says.
    if (count == 0 && address == 0) return read;
    const std::uint8_t type = record.NextByte();
    if (!faults.Any() && type == 0x00) {
      for (int k = 0; k < count; ++k) {
        const std::uint8_t value = record.NextByte();
        if (address <= bufferEnd) {
          read.data.Put(address, value);
        } else {
          faults.Set(lineNo, FileFault::BeyondBuffer, "a byte lies beyond the buffer");
        }
        ++address;
      }
    }
    record.NextByte();  // the checksum; behind a non-data record, its first data byte
    if (!record.SumIsZero()) faults.Set(lineNo, FileFault::ChecksumError, "checksum error");
  } while (!file.AtEnd());
  return read;
}

}  // namespace vk
