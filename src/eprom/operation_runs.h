#pragma once
// The two kinds of run behind RunEpromOperation: the read-only passes and
// programming with its verify.
#include "eprom/eprom_operations.h"

namespace vk {

EpromOperationResult RunScanOperation(ScanKind kind, bool slowRead, OperationReport& report);
EpromOperationResult RunProgramOperation(bool slowRead, OperationReport& report);

}  // namespace vk
