/*
 * Turns the chip range of the settings into one 16-bit value per location and compares such lists.
 * ReadChipRange borrows the data buffer for a real read pass, takes the values out and puts the
 * old bytes back. Compare and Conflicts then work on the lists alone, apart from
 * settings.epromStart, which turns an index into a chip address.
 */
#include "batch/chip_image.h"

#include <algorithm>

#include "buffer/data_buffer.h"
#include "card/card_ports.h"
#include "eprom/buffer_words.h"
#include "eprom/eprom_protocol.h"
#include "eprom/scan_chip.h"
#include "settings/programmer_settings.h"

namespace vk::batch {

namespace {

std::uint32_t LocationCount() { return static_cast<std::uint32_t>(settings.epromEnd - settings.epromStart + 1); }

}  // namespace

// For 0x800 locations this gives 0x800 bytes in mode 8 and 0x1000 otherwise.
std::uint32_t RangeBytes() {
  const bool bytes = !settings.wideAdapter && settings.wideMode == 0;
  return bytes ? LocationCount() : 2 * LocationCount();
}

std::uint16_t ErasedValue() { return settings.wideAdapter ? 0xFFFF : 0xFF; }

std::vector<std::uint16_t> RangeValuesInBuffer() {
  std::vector<std::uint16_t> values;
  if (settings.epromStart > settings.epromEnd) return values;
  const std::uint32_t n = LocationCount();
  const auto start = static_cast<std::uint32_t>(settings.bufferStart);
  const auto bufferEnd = static_cast<std::uint32_t>(settings.bufferEnd);
  values.resize(n);
  if (settings.wideAdapter) {
    for (std::uint32_t k = 0; k < n; ++k) values[k] = ReadWordWithin(start + 2 * k, bufferEnd);
  } else if (settings.wideMode == 0) {
    for (std::uint32_t k = 0; k < n; ++k) values[k] = ReadBufferByte(start + k);
  } else {
    // In the split modes a chip holds every second byte: with start 0x100, location 3 is at 0x106,
    // or at 0x107 in mode 2.
    const std::uint32_t first = start + (settings.wideMode == 2 ? 1 : 0);
    for (std::uint32_t k = 0; k < n; ++k) values[k] = ReadBufferByte(first + 2 * k);
  }
  return values;
}

bool ReadChipRange(int socket, bool slowRead, OperationReport& report, std::vector<std::uint16_t>& values) {
  const auto start = static_cast<std::uint32_t>(settings.bufferStart);
  // Cut at the buffer's end, so saving and restoring stay inside the buffer.
  const std::uint32_t last =
      std::min<std::uint32_t>(start + RangeBytes() - 1, static_cast<std::uint32_t>(settings.bufferEnd));
  std::vector<std::uint8_t> kept;
  kept.reserve(last - start + 1);
  for (std::uint32_t a = start; a <= last; ++a) kept.push_back(ReadBufferByte(a));

  EpromRun run(report, slowRead);
  run.values.bufferStep = (settings.wideAdapter || settings.wideMode != 0) ? 2 : 1;
  PowerUpForReading(settings.currentGeometry, static_cast<std::uint32_t>(settings.epromStart));
  ScanChip(run, ScanKind::Read, socket);
  ResetCard();
  values = RangeValuesInBuffer();
  // Restored after an aborted pass too; values must be taken before this.
  for (std::uint32_t a = start; a <= last; ++a) WriteBufferByte(a, kept[a - start]);
  return !run.values.abortRequested;
}

// Only the length both lists share is compared. Wanted 0xA5 against chip 0x25 puts 0x80 into
// stuckAt0 and nothing into stuckAt1. Counting goes on once the list of first differences is full.
Comparison Compare(const std::vector<std::uint16_t>& wanted, const std::vector<std::uint16_t>& chip, std::size_t keep) {
  Comparison c;
  const std::size_t n = std::min(wanted.size(), chip.size());
  for (std::size_t k = 0; k < n; ++k) {
    if (wanted[k] == chip[k]) continue;
    ++c.differing;
    c.stuckAt0 = static_cast<std::uint16_t>(c.stuckAt0 | (wanted[k] & ~chip[k]));
    c.stuckAt1 = static_cast<std::uint16_t>(c.stuckAt1 | (~wanted[k] & chip[k]));
    if (c.first.size() < keep)
      c.first.push_back(
          {static_cast<std::uint32_t>(settings.epromStart) + static_cast<std::uint32_t>(k), chip[k], wanted[k]});
  }
  return c;
}

Comparison Conflicts(const std::vector<std::uint16_t>& wanted, const std::vector<std::uint16_t>& chip, std::size_t keep,
                     std::uint32_t& toProgram) {
  Comparison c;
  toProgram = 0;
  const std::size_t n = std::min(wanted.size(), chip.size());
  for (std::size_t k = 0; k < n; ++k) {
    // Wanted 0x0F on a chip value of 0xFF gives 0 here and counts as toProgram; wanted 0xF0 on
    // 0x0F gives 0xF0, a conflict, and is not counted there.
    const auto needsOne = static_cast<std::uint16_t>(wanted[k] & ~chip[k]);
    if (wanted[k] != chip[k] && !needsOne) ++toProgram;
    if (!needsOne) continue;
    ++c.differing;
    c.stuckAt0 = static_cast<std::uint16_t>(c.stuckAt0 | needsOne);
    if (c.first.size() < keep)
      c.first.push_back(
          {static_cast<std::uint32_t>(settings.epromStart) + static_cast<std::uint32_t>(k), chip[k], wanted[k]});
  }
  return c;
}

}  // namespace vk::batch
