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

RecordRules ConsoleRecordRules(std::uint32_t bufferEnd) {
  RecordRules rules;
  rules.bufferEnd = bufferEnd;
  rules.allowOverlap = true;
  rules.lineCut = 255;
  return rules;
}

TextLimits RecordFileLimits() {
  TextLimits limits;
  limits.longestLine = kRecordLineLimit;
  limits.largestFile = kLargestTextImage;
  return limits;
}

std::optional<RecordProblem> FileProblem(const TextFileReader& file) {
  if (file.OverLimit())
    return RecordProblem{FileFault::TooLarge,
                         "larger than any image file (" + std::to_string(kLargestTextImage / (1024 * 1024)) + " MB)"};
  if (file.ReadFailed()) return RecordProblem{FileFault::ReadError, "read error"};
  return std::nullopt;
}

void ReadRecordLines(TextFileReader& file, const RecordRules& rules, const RecordLineParser& parse, ImageRead& read) {
  bool end = false;
  for (int lineNo = 1; !file.AtEnd() && !end; ++lineNo) {
    const std::string line = file.ReadLine(rules.lineCut);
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
  if (const auto problem = FileProblem(file); problem && !(end && problem->fault == FileFault::ReadError)) {
    read.faulty = true;
    read.diagnostics.push_back({0, problem->fault, problem->text});
  }
}

std::optional<RecordProblem> PlaceRecordByte(std::uint32_t address, std::uint8_t value, const RecordRules& rules,
                                             ImageRead& read) {
  if (address > rules.bufferEnd) {
    if (rules.countBeyond) {
      ++read.beyond;
      return std::nullopt;
    }
    return RecordProblem{FileFault::BeyondBuffer, "address 0x" + HexText(address, 8) + " lies beyond the buffer"};
  }
  if (read.data.Put(address, value) && !rules.allowOverlap)
    return RecordProblem{FileFault::Overlap, "data at 0x" + HexText(address, 8) + " overlaps an earlier record"};
  return std::nullopt;
}

}  // namespace vk
