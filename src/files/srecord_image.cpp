#include "files/srecord_image.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "files/binary_image.h"
#include "files/record_bytes.h"
#include "platform/hex_text.h"

namespace vk {

namespace {

// The count byte covers address, data and checksum, so together they must not exceed 255. The
// checksum is the complement of the sum: an S9 with address 0 has the body 03 00 00, sum 0x03, and
// becomes S9030000FC.
std::string Record(char type, int addressBytes, std::uint32_t address, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> body;
  body.push_back(static_cast<std::uint8_t>(addressBytes + data.size() + 1));
  for (int i = addressBytes - 1; i >= 0; --i) body.push_back(static_cast<std::uint8_t>(address >> (8 * i)));
  body.insert(body.end(), data.begin(), data.end());
  std::uint8_t sum = 0;
  std::string line = std::string("S") + type;
  for (std::uint8_t b : body) {
    line += HexByte(b);
    sum = static_cast<std::uint8_t>(sum + b);
  }
  return line + HexByte(static_cast<std::uint8_t>(~sum)) + "\r\n";
}

}  // namespace

TextLimits SRecordImageLimits() { return RecordFileLimits(); }

ImageRead ReadSRecordImage(TextFileReader& file, const RecordRules& rules) {
  ImageRead read;
  std::vector<std::uint8_t> bytes;
  std::uint32_t dataRecords = 0;
  auto problem = [](FileFault fault, std::string text) { return RecordProblem{fault, std::move(text)}; };
  ReadRecordLines(
      file, rules,
      [&](const std::string& line, bool&) -> std::optional<RecordProblem> {
        if (line.size() < 2 || line[0] != 'S') return problem(FileFault::NoRecordMark, "a record starts with 'S'");
        const char type = line[1];
        if (!ParseHexPairs(line.substr(2), bytes) || bytes.size() < 3)
          return problem(FileFault::NotHexDigits, "not a record of hex digits");
        if (bytes.size() != static_cast<std::size_t>(bytes[0]) + 1)
          return problem(FileFault::CountMismatch, "the byte count does not match the record's length");
        std::uint8_t sum = 0;
        for (std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
        if (sum != 0xFF) return problem(FileFault::ChecksumError, "checksum error");
        int addressBytes = 0;
        switch (type) {
          case '0':
          case '7':
          case '8':
          case '9': return std::nullopt;
          case '1': addressBytes = 2; break;
          case '2': addressBytes = 3; break;
          case '3': addressBytes = 4; break;
          case '5': addressBytes = 2; break;
          case '6': addressBytes = 3; break;
          default: return problem(FileFault::UnknownRecordType, std::string("unknown record type S") + type);
        }
        if (bytes.size() < static_cast<std::size_t>(addressBytes) + 2)
          return problem(FileFault::RecordTooShort, "the record is too short for its address");
        std::uint32_t address = 0;
        for (int i = 0; i < addressBytes; ++i) address = address << 8 | bytes[1 + static_cast<std::size_t>(i)];
        // A count record says how many data records came before it: one that
        // says otherwise tells of records lost or added on the way.
        if (type == '5' || type == '6') {
          if (address == dataRecords) return std::nullopt;
          return problem(FileFault::RecordCount, "the record count " + std::to_string(address) +
                                                     " does not match the " + std::to_string(dataRecords) +
                                                     " data records before it");
        }
        ++dataRecords;
        const std::size_t dataEnd = bytes.size() - 1;
        for (std::size_t i = 1 + static_cast<std::size_t>(addressBytes); i < dataEnd; ++i, ++address) {
          auto placed = PlaceRecordByte(address, bytes[i], rules, read);
          if (placed) return placed;
        }
        return std::nullopt;
      },
      read);
  return read;
}

std::optional<std::string> SRecordText(std::uint32_t first, std::span<const std::uint8_t> bytes, int addressBytes) {
  const std::uint64_t last = bytes.empty() ? first : first + bytes.size() - 1;
  const int needed = last <= 0xFFFF ? 2 : last <= 0xFFFFFF ? 3 : 4;
  if (addressBytes == 0) addressBytes = needed;
  if (addressBytes < needed) return std::nullopt;
  const char dataType = static_cast<char>('0' + addressBytes - 1);
  const char endType = static_cast<char>('0' + 11 - addressBytes);
  std::string text = Record('0', 2, 0, {'V', 'K'});
  std::uint32_t records = 0;
  std::vector<std::uint8_t> data;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = std::min<std::size_t>(16, bytes.size() - i);
    data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.begin() + static_cast<std::ptrdiff_t>(i + n));
    text += Record(dataType, addressBytes, static_cast<std::uint32_t>(first + i), data);
    ++records;
    i += n;
  }
  if (records <= 0xFFFF)
    text += Record('5', 2, records, {});
  else
    text += Record('6', 3, records, {});
  return text + Record(endType, addressBytes, 0, {});
}

bool SaveSRecordImage(const std::string& path, std::uint32_t first, std::span<const std::uint8_t> bytes,
                      std::string& error) {
  return SaveSRecordImage(path, first, bytes, 0, error);
}

bool SaveSRecordImage(const std::string& path, std::uint32_t first, std::span<const std::uint8_t> bytes,
                      int addressBytes, std::string& error) {
  const std::optional<std::string> text = SRecordText(first, bytes, addressBytes);
  if (!text) {
    const std::uint64_t last = first + bytes.size() - 1;
    error = path + ": the address 0x" + HexText(static_cast<std::uint32_t>(last), 1) + " does not fit S" +
            std::to_string(addressBytes - 1) + " records";
    return false;
  }
  return WriteWholeFile(path, *text, error);
}

}  // namespace vk
