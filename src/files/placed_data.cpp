#include "files/placed_data.h"

#include "buffer/data_buffer.h"

namespace vk {

void PlacedData::Put(std::uint32_t address, std::uint8_t value) {
  if (runs_.empty()) {
    lowest_ = highest_ = address;
  } else {
    if (address < lowest_) lowest_ = address;
    if (address > highest_) highest_ = address;
  }
  DataRun* last = runs_.empty() ? nullptr : &runs_.back();
  if (last != nullptr && address - last->address == last->bytes.size()) {
    last->bytes.push_back(value);
  } else {
    runs_.push_back({address, {value}});
  }
}

void CopyIntoDataBuffer(const PlacedData& data) {
  for (const DataRun& run : data.runs())
    for (std::size_t i = 0; i < run.bytes.size(); ++i)
      WriteBufferByte(run.address + static_cast<std::uint32_t>(i), run.bytes[i]);
}

std::string DiagnosticMessage(const std::string& shownName, const FileDiagnostic& diagnostic) {
  if (diagnostic.line == 0) return shownName + ": " + diagnostic.text;
  return shownName + ": line " + std::to_string(diagnostic.line) + ": " + diagnostic.text;
}

}  // namespace vk
