#pragma once
// What the virtual card has to tell the front ends after an operation: the
// electrical breaks recorded since they last looked, and whether a save of
// the chips' contents failed. On the real card nothing is watched and there
// is never anything to tell. Taking the breaks has the card note the next
// job's afresh, so that a job that repeats the last one's breaks tells them
// again.
#include <cstdint>

#include "sim/virtual_card_model.h"

namespace vk {

// card must outlive its use; nullptr: nothing to watch.
void WatchVirtualCard(sim::VirtualCard* card);

// The breaks noted since the last call (or since WatchVirtualCard), accepted
// ones left out: how many, and the first of them (the first kept in full,
// else the latest).
struct ElectricalNews {
  std::uint64_t count = 0;
  sim::Violation first{};
};
ElectricalNews TakeNewElectricalBreaks();
// Whether a save of the chips' contents failed since the last call.
bool TakeContentsSaveFailure();

}  // namespace vk
