#pragma once
// Intel HEX for the batch program, with the records build tools write for
// images above 64 KB: extended segment (02) and extended linear (04) address
// records, and the start-address records (03, 05), which carry nothing for a
// chip image and are accepted. The console's own reader keeps its rules (data
// records with 16-bit addresses only, see hex_file.h); this one is separate
// because those rules refuse exactly the records a larger image needs.
#include <cstdint>
#include <span>
#include <string>

#include "files/record_bytes.h"

namespace vk {

// How the file is opened for the reader (RecordFileLimits).
TextLimits IntelHexImageLimits();

// Places the data records of the open file at their absolute addresses, as
// srec_cat places them: a record that runs past a 64 KB boundary goes on
// linearly (under a segment record it wraps within its segment). A file
// without extended records gives the console reader's image: a record of
// count 0 at address 0 ends it, as the end record does.
// Every record's checksum is checked; the first problem ends the read (what
// was placed before stays in the result). An address beyond bufferEnd is a
// problem.
ImageRead ReadIntelHexImage(TextFileReader& file, std::uint32_t bufferEnd);

// The bytes of buffer addresses first, first + 1, ... as data records of 16
// bytes, an extended linear address record wherever the upper 16 address bits
// change (none for an image below 64 KB), and the end record.
std::string IntelHexText(std::uint32_t first, std::span<const std::uint8_t> bytes);
bool SaveIntelHexImage(const std::string& path, std::uint32_t first, std::span<const std::uint8_t> bytes,
                       std::string& error);

}  // namespace vk
