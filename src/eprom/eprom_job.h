#pragma once
// One EPROM job as a value: which operation, on which chip type and adapter,
// over which chip range, and where its data lie in the buffer. Each front end
// builds it from its own state; the checks and operations read nothing else.
#include <cstdint>

#include "card/adapter_detection.h"
#include "chips/chip_geometry.h"
#include "settings/chip_type.h"

namespace vk {

// Which operation runs, and whether every read waits 100 us first (for slow
// chips).
struct EpromOperation {
  enum Kind { BlankTest, Read, Verify, Program };
  Kind kind = BlankTest;
  bool slowRead = false;
};

struct EpromJob {
  EpromOperation operation;
  AdapterKind adapter = AdapterKind::Standard;
  bool typeChosen = false;  // no type chosen: the operations refuse
  ChipType type;
  ChipGeometry geometry;
  // Chip addresses (word addresses on the 16-bit adapter) and the buffer
  // address of the first location; signed as the operator's entries are.
  std::int32_t epromStart = 0;
  std::int32_t epromEnd = 0;
  std::int32_t bufferStart = 0;
  std::uint16_t wideMode = 0;         // 0 8-bit, 1 16-bit L, 2 16-bit H; 1 on the 16-bit adapter
  std::uint16_t socketMask = 0x00FF;  // gang adapter: bit i = socket i+1
  std::uint16_t progressStep = 0;     // locations between two abort polls

  bool gang() const { return IsGangAdapter(adapter); }
  bool wide() const { return IsWideAdapter(adapter); }
  bool galMode() const { return IsGalAdapter(adapter); }
};

}  // namespace vk
