#pragma once
// What a reader of a data file returns instead of writing the data buffer: the
// bytes it placed, with their buffer addresses, in the order the file placed
// them, and what it found wrong on the way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vk {

// A run of bytes at consecutive buffer addresses from `address` on.
struct DataRun {
  std::uint32_t address = 0;
  std::vector<std::uint8_t> bytes;
};

class PlacedData {
 public:
  // A byte that follows the last one placed extends its run.
  void Put(std::uint32_t address, std::uint8_t value);
  // The same for count consecutive bytes from address on (address + count - 1
  // must not pass the last address), in one step.
  void PutBytes(std::uint32_t address, const std::uint8_t* bytes, std::size_t count);

  const std::vector<DataRun>& runs() const { return runs_; }
  bool empty() const { return runs_.empty(); }
  // Lowest and highest address placed; meaningful when !empty().
  std::uint32_t lowest() const { return lowest_; }
  std::uint32_t highest() const { return highest_; }

 private:
  std::vector<DataRun> runs_;
  std::uint32_t lowest_ = 0;
  std::uint32_t highest_ = 0;
};

// Writes every placed byte into the data buffer in the order placed (a later
// byte for the same address wins, as when the file wrote it directly). The
// addresses must lie within 0 .. bufferEnd: the readers never place others.
void CopyIntoDataBuffer(const PlacedData& data);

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
};

struct FileDiagnostic {
  int line = 0;  // 1 for the first line; 0 for the file as a whole
  FileFault fault = FileFault::CannotOpen;
  std::string text;  // what is wrong, for the batch program's messages (UTF-8)
};

// What the batch program's image readers return.
struct ImageRead {
  PlacedData data;
  bool faulty = false;
  std::vector<FileDiagnostic> diagnostics;  // the first problem, which ended the read
};

// "<name>: line N: <text>", or "<name>: <text>" for the file as a whole.
std::string DiagnosticMessage(const std::string& shownName, const FileDiagnostic& diagnostic);

}  // namespace vk
