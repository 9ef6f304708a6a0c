#pragma once
// The virtual card's record of electrical breaks as the front ends see it:
// the console warns after each operation, the batch program reports them.
// On the real card nothing is watched and nothing is ever new.
#include <vector>

#include "sim/electrical_log.h"

namespace vk {

// log must outlive its use; nullptr: nothing to watch.
void WatchElectrical(const sim::ElectricalLog* log);

// The breaks recorded since the last call (or since WatchElectrical).
std::vector<sim::Violation> TakeNewElectricalBreaks();

}  // namespace vk
