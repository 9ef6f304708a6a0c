#pragma once
// The virtual card's electrical breaks as the batch report lists them: one
// finding per socket and rule, in socket order.
#include <vector>

#include "batch/job_result.h"
#include "sim/electrical_log.h"

namespace vk::batch {

std::vector<ElectricalFinding> ElectricalFindings(const sim::ElectricalLog& log);

// A job during which the card broke a rule that is not accepted has no result
// to trust: each socket that passed and broke a rule fails with the first such
// rule named, what was read or programmed gets no digest, and the job fails
// (exit 1) unless it failed otherwise already or was interrupted.
void FailOnBrokenRules(JobResult& result);

}  // namespace vk::batch
