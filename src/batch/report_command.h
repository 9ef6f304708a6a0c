#pragma once
// veldraskonit-batch report: the yield report of a job log or a line's server
// as the command line asked for it; a line of figures on standard output.
#include "batch/batch_options.h"

namespace vk::batch {

int RunReportCommand(const BatchOptions& o);

}  // namespace vk::batch
