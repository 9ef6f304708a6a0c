#pragma once
// What a reader of a data file returns instead of writing the data buffer: the
// bytes it placed, at their buffer addresses, and what it found wrong on the
// way.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vk {

// The bytes a reader placed, as an image from address 0 up to the highest
// address placed, with a mark for every address that was placed. A byte placed
// again at the same address replaces the earlier one (the last record wins).
// Readers place only addresses within the buffer, so the image is never
// larger than the buffer, however many records a file has.
class PlacedData {
 public:
  // Places value at address; true when that address had been placed before.
  bool Put(std::uint32_t address, std::uint8_t value);
  // The same for consecutive bytes from address on, in one step; true when
  // any of their addresses had been placed before.
  bool PutBytes(std::uint32_t address, std::span<const std::uint8_t> bytes);

  bool empty() const { return count_ == 0; }
  // How many addresses were placed.
  std::uint64_t size() const { return count_; }
  // Lowest and highest address placed; meaningful when !empty().
  std::uint32_t lowest() const { return lowest_; }
  std::uint32_t highest() const { return highest_; }

  // Each run of consecutive placed addresses, lowest first, with its bytes.
  using RunTaker = std::function<void(std::uint32_t address, std::span<const std::uint8_t> bytes)>;
  void ForEachRun(const RunTaker& take) const;

 private:
  void Cover(std::uint64_t end);
  bool Mark(std::uint64_t from, std::uint64_t to);

  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint64_t> placed_;  // bit a % 64 of word a / 64: address a was placed
  std::uint64_t count_ = 0;
  std::uint32_t lowest_ = 0;
  std::uint32_t highest_ = 0;
};

enum class FileFault {
  CannotOpen,            // the file could not be opened (or is no ordinary file)
  ReadError,             // reading failed part way
  TooLarge,              // larger than any file of the format
  LineTooLong,           // a line longer than any record of the format
  NoRecordMark,          // a line does not start with the format's mark
  NotHexDigits,          // a record holds characters that are no hex digits
  CountMismatch,         // the byte count does not match the record's length
  ChecksumError,         // a record's checksum does not match
  BeyondBuffer,          // a byte would land beyond the buffer's end
  UnknownRecordType,     // a record type the format does not have
  BadAddressRecord,      // an address record of the wrong length
  RecordTooShort,        // a record too short for its address
  Empty,                 // the file holds nothing
  DoesNotFit,            // the whole file does not fit the buffer from its address
  TransmissionChecksum,  // a JEDEC file's transmission checksum does not match
  NoFuseData,            // a JEDEC file that sets no fuse
  Overlap,               // a record places data where an earlier one did
  RecordCount,           // a count record does not match the data records before it
  NoEndRecord,           // an Intel HEX file ends without its end-of-file record
};

struct FileDiagnostic {
  int line = 0;  // 1 for the first line; 0 for the file as a whole
  FileFault fault = FileFault::CannotOpen;
  std::string text;  // what is wrong, for the batch program's messages (UTF-8)
};

// What the image readers return.
struct ImageRead {
  PlacedData data;
  bool faulty = false;
  std::vector<FileDiagnostic> diagnostics;  // the first problem, which ended the read
  std::uint64_t beyond = 0;                 // bytes beyond the buffer, left out (RecordRules::countBeyond)
};

// "<name>: line N: <text>", or "<name>: <text>" for the file as a whole.
std::string DiagnosticMessage(const std::string& shownName, const FileDiagnostic& diagnostic);

}  // namespace vk
