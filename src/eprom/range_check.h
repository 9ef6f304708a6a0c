#pragma once
// The checks an EPROM job passes before it starts, and the operator's entry
// (or a batch job's options) taken into a job.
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

// The Modus value a job runs with: the entry's on the standard and gang
// adapter, 1 (words) on the others.
std::uint16_t EffectiveWideMode(AdapterKind adapter, std::uint16_t entryMode);

// job with the entry's range, its buffer start (except in the blank test),
// its Modus (EffectiveWideMode) and, on the gang adapter, its sockets.
EpromJob WithEntry(EpromJob job, const EpromEntry& entry);

// The checks of job against a buffer whose last address is bufferEnd that
// fail, in the order the console shows them; empty when all passed. In GAL
// mode the one fault is GalMode and nothing else is checked.
std::vector<RangeFault> CheckEpromRange(const EpromJob& job, std::int32_t bufferEnd);

// The console's text for a fault (CP437).
const std::string& RangeFaultText(RangeFault fault);

}  // namespace vk
