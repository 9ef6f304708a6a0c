#pragma once
// The chip range location by location, for what a pass that stops at the
// first failure cannot tell: how many locations differ, which bits are stuck,
// and whether a used chip can still take an image.
#include <cstdint>
#include <vector>

#include "buffer/data_buffer.h"
#include "card/operation_report.h"
#include "eprom/eprom_job.h"

namespace vk {

// The values of the job's chip range as the operations place them in
// buffer (words on the 16-bit adapter).
std::vector<std::uint16_t> RangeValuesInBuffer(const EpromJob& job, const DataBuffer& buffer);

// Puts values (one per location of the job's range) where
// RangeValuesInBuffer takes them from.
void PutRangeValuesInBuffer(const EpromJob& job, const std::vector<std::uint16_t>& values, DataBuffer& buffer);

// The range's values as a binary image holds them: a byte a location, 16-bit
// words low byte first.
std::vector<std::uint8_t> RangeImageBytes(const EpromJob& job, const std::vector<std::uint16_t>& values);

// Reads socket's chip range with the read pass of the operations into an
// image of its own as large as like (so that the last word of the 16-bit
// adapter is cut where like cuts it). False when the pass was aborted or no
// memory could be had for the image; reached, when given, gets the chip
// address the pass came to.
bool ReadChipRange(const EpromJob& job, const DataBuffer& like, int socket, OperationReport& report,
                   std::vector<std::uint16_t>& values, std::uint32_t* reached = nullptr);

struct Difference {
  std::uint32_t chipAddress = 0;
  std::uint16_t chip = 0;    // what the chip holds
  std::uint16_t wanted = 0;  // what it should hold
};

struct Comparison {
  std::uint32_t differing = 0;
  std::vector<Difference> first;  // at most the `keep` first
  std::uint16_t stuckAt0 = 0;     // bits that read 0 where 1 is wanted
  std::uint16_t stuckAt1 = 0;     // bits that read 1 where 0 is wanted
};

// wanted and chip belong to the locations from chip address first on.
Comparison Compare(std::uint32_t first, const std::vector<std::uint16_t>& wanted,
                   const std::vector<std::uint16_t>& chip, std::size_t keep);

// Locations where wanted needs a 1 that the chip has programmed to 0: only
// erasing could give them. toProgram counts the locations that still need
// pulses (some 1 -> 0 change).
Comparison Conflicts(std::uint32_t first, const std::vector<std::uint16_t>& wanted,
                     const std::vector<std::uint16_t>& chip, std::size_t keep, std::uint32_t& toProgram);

}  // namespace vk
