#pragma once
// The checks an EPROM operation passes before it starts, and the taking over
// of the operator's entry into the settings the operations read.
#include <cstdint>
#include <string>
#include <vector>

#include "eprom/eprom_operations.h"

namespace vk {

// What the operation dialog's fields hold (or what a batch job asks for).
struct EpromEntry {
  std::int32_t epromStart = 0;
  std::int32_t epromEnd = 0;
  std::int32_t bufferStart = 0;  // not used by the blank test
  std::uint16_t wideMode = 0;    // the Modus buttons, standard and gang adapter
  std::uint16_t socketMask = 0;  // the check boxes, gang adapter
};

enum class RangeFault {
  GalMode,             // no EPROM geometry belongs to a GAL type
  EndBeyondChip,       // the end lies beyond the chip
  StartBeyondEnd,      // the start lies beyond the end
  BufferTooSmall,      // the range does not fit the buffer (not in the blank test)
  TooManyGangSockets,  // more than four gang sockets at 21 V or 25 V
};

// The Modus value the operation runs with: the entry's on the standard and
// gang adapter, 1 (words) on the others.
std::uint16_t EffectiveWideMode(const EpromEntry& entry);

// The checks that fail, in the order the console shows them; empty when all
// passed. In GAL mode the one fault is GalMode and nothing else is checked.
std::vector<RangeFault> CheckEpromRange(EpromOperation::Kind kind, const EpromEntry& entry);

// The console's text for a fault (CP437).
const std::string& RangeFaultText(RangeFault fault);

// epromStart and epromEnd, bufferStart except in the blank test, wideMode
// (EffectiveWideMode), socketMask on the gang adapter.
void TakeEpromEntry(EpromOperation::Kind kind, const EpromEntry& entry);

}  // namespace vk
