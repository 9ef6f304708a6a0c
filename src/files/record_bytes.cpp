#include "files/record_bytes.h"

#include "buffer/data_buffer.h"
#include "files/binary_image.h"
#include "files/text_file_reader.h"
#include "platform/hex_text.h"
#include "platform/input_file.h"
#include "platform/path_expansion.h"
#include "settings/programmer_settings.h"

namespace vk {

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

bool ReadRecordLines(const std::string& path, std::size_t maxLine, const RecordLineParser& parse, std::string& error) {
  TextFileReader reader;
  const bool standardInput = path == kStandardStream;
  const std::string shown = standardInput ? "standard input" : platform::FileSystemName(path);
  TextLimits limits;
  limits.longestLine = maxLine;
  limits.largestFile = kLargestTextImage;
  limits.acceptStreams = true;
  if (!reader.Open(path, limits)) {
    error = shown + ": cannot be opened (" +
            platform::DescribeInputProblem(reader.input().problem(), reader.input().error()) + ")";
    return false;
  }
  bool end = false;
  for (int lineNo = 1; !reader.AtEnd() && !end; ++lineNo) {
    const std::string line = reader.ReadLine(maxLine);
    const std::string problem = reader.LineTooLong() ? std::string("line too long")
                                : line.empty()       ? std::string()
                                                     : parse(line, end);
    if (!problem.empty()) {
      error = shown + ": line " + std::to_string(lineNo) + ": " + problem;
      return false;
    }
  }
  if (reader.OverLimit()) {
    error = shown + ": larger than any image file (" + std::to_string(kLargestTextImage / (1024 * 1024)) + " MB)";
    return false;
  }
  if (!end && reader.ReadFailed()) {
    error = shown + ": read error";
    return false;
  }
  return true;
}

std::string StoreRecordByte(std::uint32_t address, std::uint8_t value, ImageExtent& extent) {
  if (address > static_cast<std::uint32_t>(settings.bufferEnd))
    return "address 0x" + HexWord(static_cast<std::uint16_t>(address >> 16)) +
           HexWord(static_cast<std::uint16_t>(address)) + " lies beyond the buffer";
  WriteBufferByte(address, value);
  if (!extent.any || address < extent.lowest) extent.lowest = address;
  if (!extent.any || address > extent.highest) extent.highest = address;
  extent.any = true;
  return {};
}

}  // namespace vk
