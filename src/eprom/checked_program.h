#pragma once
// Programming after the check before programming, as the console starts it:
// the chips' range is read first, and only when every chip can take the image
// (or programAnyway, told what stands in the way, says so) does the first
// programming pulse follow.
#include <functional>

#include "buffer/data_buffer.h"
#include "card/operation_report.h"
#include "eprom/eprom_job.h"
#include "eprom/eprom_operations.h"
#include "eprom/image_fit_check.h"

namespace vk {

// The conflicting locations the check keeps of each socket.
inline constexpr std::size_t kCheckedConflicts = 1;

// job is a programming job that passed CheckEpromRange. An aborted check
// ends as an aborted operation; a refusal by programAnyway ends with ran set
// and nothing programmed.
EpromOperationResult RunCheckedProgram(const EpromJob& job, DataBuffer& buffer, OperationReport& report,
                                       const std::function<bool(const ImageFit&)>& programAnyway);

}  // namespace vk
