#pragma once
// What the Intel HEX and Motorola S-record readers share: the rules a front
// end reads a file by, the hex-pair body of a line, the walk over a file's
// lines with the line number in every problem, and placing a record's byte.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/placed_data.h"
#include "files/text_file_reader.h"

namespace vk {

// No record of either format is longer: an Intel HEX record of 255 data bytes
// is 521 characters (an S-record of 255 bytes 512). A longer line is no
// record, and the rest of it is not worth reading.
inline constexpr std::size_t kRecordLineLimit = 521;

// How a front end has a record file read.
struct RecordRules {
  std::uint32_t bufferEnd = 0;
  // A byte beyond bufferEnd is counted in ImageRead::beyond and left out,
  // instead of making the file faulty.
  bool countBeyond = false;
  // A record over addresses an earlier record placed replaces their bytes
  // (the last record wins), instead of making the file faulty.
  bool allowOverlap = false;
  // Lines are cut to this many characters, the rest of a longer one is lost
  // (the console's text lines hold 255).
  std::size_t lineCut = kRecordLineLimit;
};

// The rules the console reads by, as on DOS: text lines of 255 characters,
// and a later record over an earlier one wins.
RecordRules ConsoleRecordRules(std::uint32_t bufferEnd);

struct RecordProblem {
  FileFault fault;
  std::string text;
};

// One line's verdict: nothing when it was good; end set when no line after
// it counts (the end record).
using RecordLineParser = std::function<std::optional<RecordProblem>(const std::string& line, bool& end)>;

// How a record file is opened: lines up to kRecordLineLimit, within
// kLargestTextImage. The batch program reads "-" (standard input), a FIFO or
// a device too (acceptStreams).
TextLimits RecordFileLimits();

// Hands every non-empty line of the open file (opened with RecordFileLimits)
// to parse; the first problem ends the walk and becomes read's diagnostic with
// its line number. A longer line, a file over the limit and a read error are
// problems too.
void ReadRecordLines(TextFileReader& file, const RecordRules& rules, const RecordLineParser& parse, ImageRead& read);

// The problems that end a walk over the lines when the file itself fails:
// over its limit, or a read error.
std::optional<RecordProblem> FileProblem(const TextFileReader& file);

// Places value at address by the rules: a problem when the address lies
// beyond the buffer or (unless overlaps are allowed) was placed before.
std::optional<RecordProblem> PlaceRecordByte(std::uint32_t address, std::uint8_t value, const RecordRules& rules,
                                             ImageRead& read);

// Two hex digits (either case) per byte; false on an odd length or a
// character that is no hex digit.
bool ParseHexPairs(std::string_view text, std::vector<std::uint8_t>& out);

}  // namespace vk
