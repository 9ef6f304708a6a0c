#pragma once
// Motorola S-records: S1, S2 and S3 data records (16-, 24- and 32-bit
// addresses), read and written. Addresses are absolute buffer addresses.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "files/intel_hex_image.h"

namespace vk {

// How the file is opened for the reader (RecordFileLimits).
TextLimits SRecordImageLimits();

// Places the data records of the open file; S0 (header) and S7/S8/S9 (start
// address, the end) are accepted, an S5/S6 record count must match the data
// records before it. Every checksum is checked; the first problem ends the
// read. Data beyond the buffer and data over earlier data are problems unless
// the rules let them be.
ImageRead ReadSRecordImage(TextFileReader& file, const RecordRules& rules);

// An S0 header, data records of 16 bytes of the smallest form that holds the
// last address (S1 up to 0xFFFF, S2 up to 0xFFFFFF, else S3), the record
// count (S5) and the matching end record (S9, S8, S7), for the bytes of
// buffer addresses first, first + 1, ... With addressBytes 2 (S1), 3 (S2) or
// 4 (S3) the data records take that form, as a name like ".s28" asks; 0 for
// the smallest. Nothing when the form is too small for the last address.
std::optional<std::string> SRecordText(std::uint32_t first, std::span<const std::uint8_t> bytes, int addressBytes);

bool SaveSRecordImage(const std::string& path, std::uint32_t first, std::span<const std::uint8_t> bytes,
                      std::string& error);
// A form too small for the last address writes nothing and is an error.
bool SaveSRecordImage(const std::string& path, std::uint32_t first, std::span<const std::uint8_t> bytes,
                      int addressBytes, std::string& error);

}  // namespace vk
