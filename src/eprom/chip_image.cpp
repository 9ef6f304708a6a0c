#include "eprom/chip_image.h"

#include <algorithm>

#include "card/card_ports.h"
#include "eprom/buffer_words.h"
#include "eprom/eprom_protocol.h"
#include "eprom/scan_chip.h"

namespace vk {

std::vector<std::uint16_t> RangeValuesInBuffer(const EpromJob& job, const DataBuffer& buffer) {
  std::vector<std::uint16_t> values;
  if (job.epromStart > job.epromEnd) return values;
  const std::uint32_t n = LocationCount(job);
  const std::uint32_t first = FirstBufferAddress(job);
  const std::uint16_t step = BufferStep(job);
  values.resize(n);
  for (std::uint32_t k = 0; k < n; ++k) values[k] = LocationValue(job, buffer, first + step * k);
  return values;
}

void PutRangeValuesInBuffer(const EpromJob& job, const std::vector<std::uint16_t>& values, DataBuffer& buffer) {
  const std::uint32_t first = FirstBufferAddress(job);
  const std::uint16_t step = BufferStep(job);
  for (std::uint32_t k = 0; k < values.size(); ++k) {
    if (job.wide())
      WriteWordWithin(buffer, first + step * k, values[k]);
    else
      buffer.SetByte(first + step * k, static_cast<std::uint8_t>(values[k]));
  }
}

std::vector<std::uint8_t> RangeImageBytes(const EpromJob& job, const std::vector<std::uint16_t>& values) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(values.size() * (job.wide() ? 2 : 1));
  for (const std::uint16_t value : values) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    if (job.wide()) bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  return bytes;
}

bool ReadChipRange(const EpromJob& job, const DataBuffer& like, int socket, OperationReport& report,
                   std::vector<std::uint16_t>& values, std::uint32_t* reached) {
  DataBuffer image;
  if (like.bankCount == 0 || AllocateBanks(image, like.bankCount) != like.LastAddress()) return false;
  EpromRun run(job, image, report);
  run.values.bufferStep = BufferStep(job);
  PowerUpForReading(job.geometry, static_cast<std::uint32_t>(job.epromStart));
  ScanChip(run, ScanKind::Read, socket);
  ResetCard();
  if (reached != nullptr) *reached = run.values.epromAddress;
  values = RangeValuesInBuffer(job, image);
  return !run.values.abortRequested;
}

Comparison Compare(std::uint32_t first, const std::vector<std::uint16_t>& wanted,
                   const std::vector<std::uint16_t>& chip, std::size_t keep) {
  Comparison c;
  const std::size_t n = std::min(wanted.size(), chip.size());
  for (std::size_t k = 0; k < n; ++k) {
    if (wanted[k] == chip[k]) continue;
    ++c.differing;
    c.stuckAt0 = static_cast<std::uint16_t>(c.stuckAt0 | (wanted[k] & ~chip[k]));
    c.stuckAt1 = static_cast<std::uint16_t>(c.stuckAt1 | (~wanted[k] & chip[k]));
    if (c.first.size() < keep) c.first.push_back({first + static_cast<std::uint32_t>(k), chip[k], wanted[k]});
  }
  return c;
}

Comparison Conflicts(std::uint32_t first, const std::vector<std::uint16_t>& wanted,
                     const std::vector<std::uint16_t>& chip, std::size_t keep, std::uint32_t& toProgram) {
  Comparison c;
  toProgram = 0;
  const std::size_t n = std::min(wanted.size(), chip.size());
  for (std::size_t k = 0; k < n; ++k) {
    const auto needsOne = static_cast<std::uint16_t>(wanted[k] & ~chip[k]);
    if (wanted[k] != chip[k] && !needsOne) ++toProgram;
    if (!needsOne) continue;
    ++c.differing;
    c.stuckAt0 = static_cast<std::uint16_t>(c.stuckAt0 | needsOne);
    if (c.first.size() < keep) c.first.push_back({first + static_cast<std::uint32_t>(k), chip[k], wanted[k]});
  }
  return c;
}

}  // namespace vk
