#pragma once
// The virtual card's electrical breaks as the batch report lists them: one
// finding per socket and rule, in socket order.
#include <vector>

#include "batch/job_result.h"
#include "sim/electrical_log.h"

namespace vk::batch {

std::vector<ElectricalFinding> ElectricalFindings(const sim::ElectricalLog& log);

}  // namespace vk::batch
