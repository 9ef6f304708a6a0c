#pragma once
// What the Intel HEX and Motorola S-record readers of the batch program
// share: the hex-pair body of a line, the walk over a file's lines with the
// line number in every problem, and storing a record's byte.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

struct ImageExtent {
  std::uint32_t lowest = 0;   // lowest buffer address stored
  std::uint32_t highest = 0;  // highest buffer address stored
  bool any = false;           // false: the file held no data
};

// One line's verdict: empty when it was good; end set when no line after it
// counts (the end record).
using RecordLineParser = std::function<std::string(const std::string& line, bool& end)>;

// Hands every non-empty line of path to parse; the first problem ends the
// walk with "<path>: line N: <problem>" in error. Lines longer than maxLine,
// a file that cannot be opened and a read error are problems too.
bool ReadRecordLines(const std::string& path, std::size_t maxLine, const RecordLineParser& parse, std::string& error);

// Stores value at address and widens extent; a problem text when the address
// lies beyond bufferEnd.
std::string StoreRecordByte(std::uint32_t address, std::uint8_t value, ImageExtent& extent);

// Two hex digits (either case) per byte; false on an odd length or a
// character that is no hex digit.
bool ParseHexPairs(std::string_view text, std::vector<std::uint8_t>& out);

}  // namespace vk
