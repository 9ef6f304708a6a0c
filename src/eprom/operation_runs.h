#pragma once
// The two kinds of run behind RunEpromOperation: the read-only passes and
// programming with its verify.
#include "eprom/eprom_operations.h"

namespace vk {

EpromOperationResult RunScanOperation(ScanKind kind, const EpromJob& job, DataBuffer& buffer, OperationReport& report);
EpromOperationResult RunProgramOperation(const EpromJob& job, DataBuffer& buffer, OperationReport& report);

}  // namespace vk
