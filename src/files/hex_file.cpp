#include "files/hex_file.h"

#include <cstdint>
#include <string>

#include "buffer/data_buffer.h"
#include "files/text_file_reader.h"
#include "platform/hex_text.h"
#include "settings/programmer_settings.h"

namespace vk {

namespace {

// A text line holds at most 255 characters; the rest of a longer line is lost.
constexpr std::size_t kMaxLine = 255;
// The longest valid record (255 data bytes): a longer line makes the file
// faulty at once, without reading the rest of it.
constexpr std::size_t kLongestRecord = 1 + 2 * (1 + 2 + 1 + 255 + 1);

// One record line: the byte parser over the line with the running sum.
class RecordParser {
 public:
  RecordParser(const std::string& line, bool& faulty) : line_(line), faulty_(faulty) {}

  // The next two characters (one at the line's end) as a byte; a missing
  // character or one that is not a hex digit gives 0 and marks the file.
  std::uint8_t NextByte() {
    unsigned value = 0;
    const std::size_t available = pos_ < line_.size() ? line_.size() - pos_ : 0;
    if (available == 0) faulty_ = true;
    for (std::size_t k = 0; k < 2 && k < available; ++k) {
      const int digit = HexDigitValue(line_[pos_ + k]);
      if (digit < 0) {
        faulty_ = true;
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
  bool& faulty_;
  std::size_t pos_ = 1;  // just behind the mark
  std::uint16_t sum_ = 0;
};

}  // namespace

bool ReadHexFile() {
  TextFileReader file;
  TextLimits limits;
  limits.longestLine = kLongestRecord;
  limits.largestFile = kLargestTextImage;
  if (!file.Open(settings.fileName, limits)) return true;
  const auto bufferEnd = static_cast<std::uint32_t>(settings.bufferEnd);
  bool faulty = false;
  do {
    const std::string line = file.ReadLine(kMaxLine);
    if (file.OverLimit()) return true;
    if (file.ReadFailed() || line.empty() || line[0] != ':') {
      faulty = true;
      continue;
    }
    RecordParser record(line, faulty);
    const std::uint8_t count = record.NextByte();
    if (faulty) continue;
    const std::uint8_t high = record.NextByte();
    if (faulty) continue;
    const std::uint8_t low = record.NextByte();
    if (faulty) continue;
    std::uint32_t address = high * 256u + low;
    // Count and address both 0 end the file, whatever the type says.
    if (count == 0 && address == 0) return false;
    const std::uint8_t type = record.NextByte();
    if (!faulty && type == 0x00) {
      for (int k = 0; k < count; ++k) {
        const std::uint8_t value = record.NextByte();
        if (address <= bufferEnd) {
          WriteBufferByte(address, value);
        } else {
          faulty = true;
        }
        ++address;
      }
    }
    record.NextByte();  // the checksum; behind a non-data record, its first data byte
    if (!record.SumIsZero()) faulty = true;
  } while (!file.AtEnd());
  return faulty;
}

}  // namespace vk
