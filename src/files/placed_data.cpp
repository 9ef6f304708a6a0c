/*
 * Collects the bytes a reader places as runs of consecutive addresses, tracking the lowest and
 * highest, and copies them into the data buffer as a separate step. Placing alone therefore leaves
 * the buffer untouched.
 */
#include "files/placed_data.h"

#include <algorithm>
#include <cstring>

#include "buffer/data_buffer.h"

namespace vk {

void PlacedData::Put(std::uint32_t address, std::uint8_t value) { PutBytes(address, &value, 1); }

void PlacedData::PutBytes(std::uint32_t address, const std::uint8_t* bytes, std::size_t count) {
  if (count == 0) return;
  const auto last = static_cast<std::uint32_t>(address + (count - 1));
  if (runs_.empty()) {
    lowest_ = address;
    highest_ = last;
  } else {
    if (address < lowest_) lowest_ = address;
    if (last > highest_) highest_ = last;
  }
  // Only the last run can grow, which keeps the order of placing: after 16 bytes at 0x100, address
  // 0x110 extends the run and 0x112 starts a new one.
  DataRun* run = runs_.empty() ? nullptr : &runs_.back();
  if (run != nullptr && address - run->address == run->bytes.size())
    run->bytes.insert(run->bytes.end(), bytes, bytes + count);
  else
    runs_.push_back({address, std::vector<std::uint8_t>(bytes, bytes + count)});
}

void CopyIntoDataBuffer(const PlacedData& data) {
  for (const DataRun& run : data.runs()) {
    // Bank by bank: a run may cross from one 64 KB bank into the next.
    std::uint32_t address = run.address;
    for (std::size_t done = 0; done < run.bytes.size();) {
      const std::uint32_t offset = address & 0xFFFF;
      // 32 bytes from 0x1FFF0 split into 16 at offset 0xFFF0 of bank 1 and 16 at offset 0 of bank
      // 2.
      const std::size_t chunk = std::min<std::size_t>(run.bytes.size() - done, 0x10000 - offset);
      std::memcpy(BankStorage(static_cast<int>(address >> 16)) + offset, run.bytes.data() + done, chunk);
      address += static_cast<std::uint32_t>(chunk);
      done += chunk;
    }
  }
}

std::string DiagnosticMessage(const std::string& shownName, const FileDiagnostic& diagnostic) {
  if (diagnostic.line == 0) return shownName + ": " + diagnostic.text;
  return shownName + ": line " + std::to_string(diagnostic.line) + ": " + diagnostic.text;
}

}  // namespace vk
