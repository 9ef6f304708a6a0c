#pragma once
// Size and port patterns of an EPROM kind: what the card is driven with.
#include <cstdint>

namespace vk {

struct ChipGeometry {
  std::uint8_t kindCode = 0;
  std::uint32_t lastAddress = 0;      // highest chip address (a word address for 271024)
  std::uint8_t powerIdle = 0;         // base+5 for reading and after programming
  std::uint8_t powerProgram = 0;      // base+5 while programming, before the voltage codes
  std::uint8_t addressHighSet = 0;    // OR-ed into every address-high byte on base+3
  std::uint8_t controlBase = 0;       // added to the control values on base+4
  std::uint8_t programAlgorithm = 0;  // pulse sequence 1 .. 6
  bool operator==(const ChipGeometry&) const = default;
};

}  // namespace vk
