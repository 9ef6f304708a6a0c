#pragma once
// Intel HEX, read and written, for both front ends. Record addresses are
// absolute buffer addresses; a file of data records alone reads as on DOS
// (16-bit addresses plus the run-over of the last record). Extended segment
// (02) and extended linear (04) address records place the data records after
// them as build tools mean them; the start-address records (03, 05) carry
// nothing for a chip image and are accepted.
#include <cstdint>
#include <span>
#include <string>

#include "files/record_bytes.h"

namespace vk {

// How the file is opened for the reader (RecordFileLimits).
TextLimits IntelHexImageLimits();

// Reads the open file to its end record; bytes are placed as they are parsed
// (a byte that is no hex digit as 0), and the first fault ends the read, what
// was placed before it stays in the result. A line is one record: it starts
// with ":" and its bytes add up to 0; what follows the checksum is not read.
// A record of count 0 at address 0 ends a file that has no extended record,
// whatever its type; after one the end record (01) does. A file without its
// end is faulty. Data beyond the buffer and data over earlier data are
// faults unless the rules let them be.
ImageRead ReadIntelHexImage(TextFileReader& file, const RecordRules& rules);

// The bytes of buffer addresses first, first + 1, ... as data records of 16
// bytes, an extended linear address record wherever the upper 16 address bits
// change (none for an image below 64 KB), and the end record.
std::string IntelHexText(std::uint32_t first, std::span<const std::uint8_t> bytes);
bool SaveIntelHexImage(const std::string& path, std::uint32_t first, std::span<const std::uint8_t> bytes,
                       std::string& error);

}  // namespace vk
