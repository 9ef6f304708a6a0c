#include "files/intel_hex_image.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "files/binary_image.h"
#include "files/record_bytes.h"
#include "platform/hex_text.h"

namespace vk {

namespace {

// The last byte is the negated sum of all the others, so a whole record adds up to 0 modulo 256.
// The end record has only its type 1 to sum and closes with 0xFF. The count is a single byte, so
// data may hold at most 255 bytes.
std::string Record(std::uint8_t type, std::uint16_t address, const std::vector<std::uint8_t>& data) {
  std::uint8_t sum = static_cast<std::uint8_t>(data.size() + (address >> 8) + address + type);
  std::string line = ":" + HexByte(static_cast<std::uint8_t>(data.size())) + HexWord(address) + HexByte(type);
  for (std::uint8_t b : data) {
    line += HexByte(b);
    sum = static_cast<std::uint8_t>(sum + b);
  }
  return line + HexByte(static_cast<std::uint8_t>(-sum)) + "\r\n";
}

// The first problem is the one the result names: the read ends with it.
class Faults {
 public:
  Faults(ImageRead& read, int& lineNo) : read_(read), lineNo_(lineNo) {}
  void Set(FileFault fault, std::string text) { Set(lineNo_, fault, std::move(text)); }
  void Set(int line, FileFault fault, std::string text) {
    if (!read_.faulty) read_.diagnostics.push_back({line, fault, std::move(text)});
    read_.faulty = true;
  }
  void Set(const std::optional<RecordProblem>& problem) {
    if (problem) Set(problem->fault, problem->text);
  }
  bool Any() const { return read_.faulty; }

 private:
  ImageRead& read_;
  int& lineNo_;
};

// One record line: the byte parser over the line with the running sum.
class RecordParser {
 public:
  RecordParser(const std::string& line, Faults& faults) : line_(line), faults_(faults) {}

  // The next two characters (one at the line's end) as a byte; a missing
  // character or one that is not a hex digit gives 0 and marks the file.
  std::uint8_t NextByte() {
    unsigned value = 0;
    const std::size_t available = pos_ < line_.size() ? line_.size() - pos_ : 0;
    if (available == 0) faults_.Set(FileFault::CountMismatch, "the record ends before its count");
    for (std::size_t k = 0; k < 2 && k < available; ++k) {
      const int digit = HexDigitValue(line_[pos_ + k]);
      if (digit < 0) {
        faults_.Set(FileFault::NotHexDigits, "not a record of hex digits");
        value = 0;
        break;
      }
      value = value * 16 + static_cast<unsigned>(digit);
    }
    const auto byte = static_cast<std::uint8_t>(value);
    sum_ = static_cast<std::uint8_t>(sum_ + byte);
    pos_ += 2;
    return byte;
  }

  bool SumIsZero() const { return sum_ == 0; }

 private:
  const std::string& line_;
  Faults& faults_;
  std::size_t pos_ = 1;  // just behind the mark
  std::uint8_t sum_ = 0;
};

// Where the data records go: the upper address bits of the last extended
// address record and whether it was a segment record.
struct AddressBase {
  std::uint32_t upper = 0;
  bool extended = false;   // an extended address record has been read
  bool segmented = false;  // the last one was a segment (02) record

  // A record that runs past a 64 KB boundary goes on linearly; under a
  // segment record its offset wraps within the segment, as an 8086 address does.
  std::uint32_t At(std::uint32_t offset, std::uint32_t k) const {
    return upper + (segmented ? (offset + k) & 0xFFFF : offset + k);
  }
};

}  // namespace

TextLimits IntelHexImageLimits() { return RecordFileLimits(); }

ImageRead ReadIntelHexImage(TextFileReader& file, const RecordRules& rules) {
  ImageRead read;
  int lineNo = 0;
  Faults faults(read, lineNo);
  AddressBase base;
  bool ended = false;
  do {
    const std::string line = file.ReadLine(rules.lineCut);
    ++lineNo;
    if (file.LineTooLong()) {
      faults.Set(FileFault::LineTooLong, "line too long");
      break;
    }
    if (const auto problem = FileProblem(file)) {
      faults.Set(problem->fault == FileFault::TooLarge ? 0 : lineNo, problem->fault, problem->text);
      break;
    }
    if (line.empty() && lineNo == 1 && file.AtEnd()) {
      faults.Set(0, FileFault::Empty, "the file holds no data");
      break;
    }
    if (line.empty() || line[0] != ':') {
      faults.Set(FileFault::NoRecordMark, "a record starts with ':'");
      break;
    }
    RecordParser record(line, faults);
    const std::uint8_t count = record.NextByte();
    const std::uint8_t high = record.NextByte();
    const std::uint8_t low = record.NextByte();
    if (faults.Any()) break;
    const std::uint32_t offset = high * 256u + low;
    // Count and address both 0 end a file of data records only, whatever the
    // type says; after an extended record the end record (01) ends it.
    if (!base.extended && count == 0 && offset == 0) {
      ended = true;
      break;
    }
    const std::uint8_t type = record.NextByte();
    if (faults.Any()) break;
    std::uint8_t data[2] = {0, 0};
    switch (type) {
      case 0x00:
        // Bytes are placed as they are parsed, before the checksum is known.
        for (std::uint32_t k = 0; k < count; ++k) {
          const std::uint8_t value = record.NextByte();
          faults.Set(PlaceRecordByte(base.At(offset, k), value, rules, read));
        }
        break;
      case 0x02:
      case 0x03:
      case 0x04:
      case 0x05:
        for (int k = 0; k < count; ++k) data[k & 1] = record.NextByte();
        if ((type == 0x02 || type == 0x04) && count != 2)
          faults.Set(FileFault::BadAddressRecord, "an extended address record carries 2 bytes");
        break;
      default:
        // The byte behind the type is taken as its checksum: right for an
        // end record, and a record of a type the format does not have
        // carries nothing more then.
        if (type != 0x01 && count > 0) faults.Set(FileFault::UnknownRecordType, "unknown record type " + HexByte(type));
        break;
    }
    record.NextByte();
    if (!record.SumIsZero()) faults.Set(FileFault::ChecksumError, "checksum error");
    if (faults.Any()) break;
    if (type == 0x02 || type == 0x04) {
      const std::uint32_t value = static_cast<std::uint32_t>(data[0] << 8 | data[1]);
      base.upper = type == 0x02 ? value << 4 : value << 16;
      base.extended = true;
      base.segmented = type == 0x02;
    } else if (type == 0x01 && base.extended) {
      ended = true;
      break;
    }
  } while (!file.AtEnd());
  // A file cut at a line boundary looks like a whole one but for this.
  if (!ended && !faults.Any()) faults.Set(0, FileFault::NoEndRecord, "no end-of-file record");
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
