#pragma once
// Size and port patterns of each EPROM kind, indexed by kind number
// (0 2716 ... 7 27020, 8 271024).
#include <array>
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

constexpr int kEpromKindCount = 9;

inline constexpr std::array<ChipGeometry, kEpromKindCount> ChipGeometryTable = {{
    {0x00, 0x007FF, 0x10, 0x10, 0x00, 0x00, 1},  // 2716
    {0x01, 0x00FFF, 0x10, 0x14, 0x00, 0x00, 4},  // 2732
    {0x02, 0x01FFF, 0x20, 0x28, 0xC0, 0x00, 2},  // 2764
    {0x03, 0x03FFF, 0x20, 0x28, 0xC0, 0x00, 2},  // 27128
    {0x04, 0x07FFF, 0x20, 0x28, 0x80, 0x00, 3},  // 27256
    {0x05, 0x0FFFF, 0x20, 0x24, 0x00, 0x00, 4},  // 27512
    {0x06, 0x1FFFF, 0x40, 0x4C, 0x00, 0x04, 5},  // 27010
    {0x0C, 0x3FFFF, 0x40, 0x4C, 0x00, 0x04, 5},  // 27020
    {0x07, 0x0FFFF, 0x40, 0x4C, 0x00, 0x02, 6},  // 271024
}};

}  // namespace vk
