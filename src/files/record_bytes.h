#pragma once
// What the Intel HEX and Motorola S-record readers of the batch program
// share: the hex-pair body of a line, the walk over a file's lines with the
// line number in every problem, and placing a record's byte.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/placed_data.h"
#include "files/text_file_reader.h"

namespace vk {

struct RecordProblem {
  FileFault fault;
  std::string text;
};

// One line's verdict: nothing when it was good; end set when no line after
// it counts (the end record).
using RecordLineParser = std::function<std::optional<RecordProblem>(const std::string& line, bool& end)>;

// How the batch program opens a record file of lines up to maxLine: within
// kLargestTextImage, and "-" (standard input), a FIFO or a device are read too.
TextLimits RecordFileLimits(std::size_t maxLine);

// Hands every non-empty line of the open file (opened with RecordFileLimits)
// to parse; the first problem ends the walk and becomes read's diagnostic with
// its line number. A longer line, a file over the limit and a read error are
// problems too.
void ReadRecordLines(TextFileReader& file, std::size_t maxLine, const RecordLineParser& parse, ImageRead& read);

// Places value at address; a problem when the address lies beyond bufferEnd.
std::optional<RecordProblem> PlaceRecordByte(std::uint32_t address, std::uint8_t value, std::uint32_t bufferEnd,
                                             PlacedData& data);

// Two hex digits (either case) per byte; false on an odd length or a
// character that is no hex digit.
bool ParseHexPairs(std::string_view text, std::vector<std::uint8_t>& out);

}  // namespace vk
