#pragma once
// The checks an EPROM operation passes before it starts, and the taking over
// of the operator's entry into the settings the operations read.
#include <cstdint>

namespace vk {

// What the operation dialog's fields hold (or what a batch job asks for).
struct EpromEntry {
  std::int32_t epromStart = 0;
  std::int32_t epromEnd = 0;
  std::int32_t bufferStart = 0;  // not used by the blank test
  std::uint16_t wideMode = 0;    // the Modus buttons, standard and gang adapter
  std::uint16_t socketMask = 0;  // the check boxes, gang adapter
};

// Sets wideMode (the Modus value on the standard and gang adapter, 1 on the
// others), then shows an error box for each check that fails, in order: end
// beyond the chip, start beyond end, buffer too small (not in the blank
// test), more than four gang sockets at 21 V or 25 V. In GAL mode no EPROM
// geometry belongs to the type: the one box says so and nothing else is
// checked. True when all passed.
bool CheckEpromRange(std::uint16_t startCommand, const EpromEntry& entry);

// epromStart and epromEnd, bufferStart except in the blank test, wideMode
// on the standard and gang adapter, socketMask on the gang adapter.
void TakeEpromEntry(std::uint16_t startCommand, const EpromEntry& entry);

}  // namespace vk
