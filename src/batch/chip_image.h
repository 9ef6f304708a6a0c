#pragma once
// The chip range location by location, for what a pass that stops at the
// first failure cannot tell: how many locations differ, which bits are stuck,
// and whether a used chip can still take an image.
#include <cstdint>
#include <vector>

#include "eprom/operation_report.h"

namespace vk::batch {

// The values of the chip range as the operations place them in the buffer
// (settings: epromStart, epromEnd, bufferStart, wideMode; words on the 16-bit
// adapter).
std::vector<std::uint16_t> RangeValuesInBuffer();

// The buffer bytes the range occupies from bufferStart on: one a location in
// mode 8, two in the 16-bit modes and on the 16-bit adapter.
std::uint32_t RangeBytes();

// Reads socket's chip range with the read pass of the operations (slowRead as
// in EpromOperation), leaving the buffer as it was. False when the pass was
// aborted.
bool ReadChipRange(int socket, bool slowRead, OperationReport& report, std::vector<std::uint16_t>& values);

// The erased value of a location: 0xFF, 0xFFFF on the 16-bit adapter.
std::uint16_t ErasedValue();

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

// wanted and chip belong to the locations from epromStart on.
Comparison Compare(const std::vector<std::uint16_t>& wanted, const std::vector<std::uint16_t>& chip, std::size_t keep);

// Locations where wanted needs a 1 that the chip has programmed to 0: only
// erasing could give them. toProgram counts the locations that still need
// pulses (some 1 -> 0 change).
Comparison Conflicts(const std::vector<std::uint16_t>& wanted, const std::vector<std::uint16_t>& chip, std::size_t keep,
                     std::uint32_t& toProgram);

}  // namespace vk::batch
