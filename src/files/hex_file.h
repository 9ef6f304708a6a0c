#pragma once
// The console's Intel HEX reader (8-bit data records with 16-bit addresses; no
// extended address records). Record addresses are absolute buffer addresses.
#include <cstdint>
#include <vector>

#include "files/placed_data.h"
#include "files/text_file_reader.h"

namespace vk {

struct HexFileRead {
  PlacedData data;
  bool faulty = false;
  // The fault that made the file faulty: once one is seen every later line is
  // abandoned after its count, so only the first is known.
  std::vector<FileDiagnostic> diagnostics;
};

// How a HEX file is opened for this reader: a line longer than the longest
// record or a file larger than kLargestTextImage ends the read as faulty.
TextLimits HexFileLimits();

// Reads the open file to its end record. Bytes placed before a fault stay in
// the result. A byte that would land beyond bufferEnd is dropped and makes
// the file faulty.
HexFileRead ReadHexFile(TextFileReader& file, std::uint32_t bufferEnd);

}  // namespace vk
