#include "files/intel_hex_image.h"

#include <algorithm>
#include <vector>

#include "files/binary_image.h"
#include "files/record_bytes.h"
#include "platform/hex_text.h"

namespace vk {

namespace {

// A record of 255 data bytes is 521 characters; anything longer is faulty.
constexpr std::size_t kMaxLine = 600;

std::string Record(std::uint8_t type, std::uint16_t address, const std::vector<std::uint8_t>& data) {
  std::uint8_t sum = static_cast<std::uint8_t>(data.size() + (address >> 8) + address + type);
  std::string line = ":" + HexByte(static_cast<std::uint8_t>(data.size())) + HexWord(address) + HexByte(type);
  for (std::uint8_t b : data) {
    line += HexByte(b);
    sum = static_cast<std::uint8_t>(sum + b);
  }
  return line + HexByte(static_cast<std::uint8_t>(-sum)) + "\r\n";
}

}  // namespace

TextLimits IntelHexImageLimits() { return RecordFileLimits(kMaxLine); }

ImageRead ReadIntelHexImage(TextFileReader& file, std::uint32_t bufferEnd) {
  ImageRead read;
  std::uint32_t upper = 0;  // from the extended address records
  bool extended = false;    // an extended address record has been read
  bool segmented = false;   // the last one was a segment (02) record
  std::vector<std::uint8_t> bytes;
  auto problem = [](FileFault fault, std::string text) { return RecordProblem{fault, std::move(text)}; };
  ReadRecordLines(
      file, kMaxLine,
      [&](const std::string& line, bool& end) -> std::optional<RecordProblem> {
        if (line[0] != ':') return problem(FileFault::NoRecordMark, "a record starts with ':'");
        if (!ParseHexPairs(line.substr(1), bytes) || bytes.size() < 5)
          return problem(FileFault::NotHexDigits, "not a record of hex digits");
        const std::size_t count = bytes[0];
        if (bytes.size() != count + 5)
          return problem(FileFault::CountMismatch, "the byte count does not match the record's length");
        std::uint8_t sum = 0;
        for (std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
        if (sum != 0) return problem(FileFault::ChecksumError, "checksum error");
        const std::uint32_t address = static_cast<std::uint32_t>(bytes[1] << 8 | bytes[2]);
        const std::uint8_t type = bytes[3];
        const std::uint8_t* data = bytes.data() + 4;
        // Until an extended record comes, the file is one the console's reader
        // takes too, and ends where that one ends it.
        if (!extended && count == 0 && address == 0) {
          end = true;
          return std::nullopt;
        }
        switch (type) {
          case 0x00:
            for (std::size_t i = 0; i < count; ++i) {
              // A record that runs past a 64 KB boundary goes on linearly; under
              // a segment record its offset wraps within the segment, as an
              // 8086 address does.
              const std::uint32_t offset = segmented ? (address + i) & 0xFFFF : address + static_cast<std::uint32_t>(i);
              auto placed = PlaceRecordByte(upper + offset, data[i], bufferEnd, read.data);
              if (placed) return placed;
            }
            return std::nullopt;
          case 0x01: end = true; return std::nullopt;
          case 0x02:
            if (count != 2)
              return problem(FileFault::BadAddressRecord, "an extended segment address record carries 2 bytes");
            upper = static_cast<std::uint32_t>(data[0] << 8 | data[1]) << 4;
            extended = segmented = true;
            return std::nullopt;
          case 0x04:
            if (count != 2)
              return problem(FileFault::BadAddressRecord, "an extended linear address record carries 2 bytes");
            upper = static_cast<std::uint32_t>(data[0] << 8 | data[1]) << 16;
            extended = true;
            segmented = false;
            return std::nullopt;
          case 0x03:
          case 0x05: return std::nullopt;
          default: return problem(FileFault::UnknownRecordType, "unknown record type " + HexByte(type));
        }
      },
      read);
  return read;
}

std::string IntelHexText(std::uint32_t first, std::span<const std::uint8_t> bytes) {
  std::string text;
  std::uint32_t upper = 0;
  std::vector<std::uint8_t> data;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto address = static_cast<std::uint32_t>(first + i);
    if ((address >> 16) != upper) {
      upper = address >> 16;
      text += Record(0x04, 0, {static_cast<std::uint8_t>(upper >> 8), static_cast<std::uint8_t>(upper)});
    }
    // A record never crosses a 64 KB boundary.
    const std::size_t toBlockEnd = 0x10000 - (address & 0xFFFF);
    const std::size_t n = std::min<std::size_t>({16, bytes.size() - i, toBlockEnd});
    data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.begin() + static_cast<std::ptrdiff_t>(i + n));
    text += Record(0x00, static_cast<std::uint16_t>(address), data);
    i += n;
  }
  return text + Record(0x01, 0, {});
}

bool SaveIntelHexImage(const std::string& path, std::uint32_t first, std::span<const std::uint8_t> bytes,
                       std::string& error) {
  return WriteWholeFile(path, IntelHexText(first, bytes), error);
}

}  // namespace vk
