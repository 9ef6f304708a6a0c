/*
 * Walks a record file line by line through a parser the caller supplies, and provides steps for
 * such parsers: decoding hex text and placing a byte within the buffer's range. Parsers return
 * problems as optional values; the walk adds the line number and marks the read faulty.
 */
#include "files/record_bytes.h"

#include "platform/hex_text.h"

namespace vk {

// On false, out may still hold the pairs decoded before the bad one.
bool ParseHexPairs(std::string_view text, std::vector<std::uint8_t>& out) {
  out.clear();
  if (text.size() % 2) return false;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigitValue(text[i]), low = HexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) return false;
    out.push_back(static_cast<std::uint8_t>(high << 4 | low));
  }
  return true;
}

TextLimits RecordFileLimits(std::size_t maxLine) {
  TextLimits limits;
  limits.longestLine = maxLine;
  limits.largestFile = kLargestTextImage;
  limits.acceptStreams = true;
  return limits;
}

void ReadRecordLines(TextFileReader& file, std::size_t maxLine, const RecordLineParser& parse, ImageRead& read) {
  bool end = false;
  // Empty lines are counted too, so that the numbers match the file.
  for (int lineNo = 1; !file.AtEnd() && !end; ++lineNo) {
    const std::string line = file.ReadLine(maxLine);
    std::optional<RecordProblem> problem;
    if (file.LineTooLong())
      problem = RecordProblem{FileFault::LineTooLong, "line too long"};
    else if (!line.empty())
      problem = parse(line, end);
    if (problem) {
      read.faulty = true;
      read.diagnostics.push_back({lineNo, problem->fault, problem->text});
      return;
    }
  }
  // The loop sees a passed size limit as an ordinary end of file; without this test a cut-off
  // image would count as complete.
  if (file.OverLimit()) {
    read.faulty = true;
    read.diagnostics.push_back(
        {0, FileFault::TooLarge,
         "larger than any image file (" + std::to_string(kLargestTextImage / (1024 * 1024)) + " MB)"});
    return;
  }
  // Behind an end record a read error no longer matters.
  if (!end && file.ReadFailed()) {
    read.faulty = true;
    read.diagnostics.push_back({0, FileFault::ReadError, "read error"});
  }
}

std::optional<RecordProblem> PlaceRecordByte(std::uint32_t address, std::uint8_t value, std::uint32_t bufferEnd,
                                             PlacedData& data) {
  // bufferEnd itself is still a valid address.
  if (address > bufferEnd)
    return RecordProblem{FileFault::BeyondBuffer, "address 0x" + HexText(address, 8) + " lies beyond the buffer"};
  data.Put(address, value);
  return std::nullopt;
}

}  // namespace vk
