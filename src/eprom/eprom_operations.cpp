#include "eprom/eprom_operations.h"

#include "eprom/operation_runs.h"

namespace vk {

bool EpromTypeDrivable(const EpromJob& job) {
  if (job.galMode() || !job.typeChosen) return false;
  const int algorithm = job.geometry.programAlgorithm;
  return algorithm >= 1 && algorithm <= (job.gang() ? 5 : 6);
}

EpromOperationResult RunEpromOperation(const EpromJob& job, DataBuffer& buffer, OperationReport& report) {
  switch (job.operation.kind) {
    case EpromOperation::BlankTest: return RunScanOperation(ScanKind::BlankTest, job, buffer, report);
    case EpromOperation::Read: return RunScanOperation(ScanKind::Read, job, buffer, report);
    case EpromOperation::Verify: return RunScanOperation(ScanKind::Verify, job, buffer, report);
    case EpromOperation::Program: return RunProgramOperation(job, buffer, report);
  }
  return {};
}

}  // namespace vk
