/*
 * Decides whether the current type can be driven at all, and hands an operation to its run: the
 * three read-only kinds share one scan run, programming has its own.
 */
#include "eprom/eprom_operations.h"

#include "eprom/operation_runs.h"
#include "settings/programmer_settings.h"

namespace vk {

bool EpromTypeDrivable() {
  if (settings.galMode || settings.currentTypeIndex == 0) return false;
  const int algorithm = settings.currentGeometry.programAlgorithm;
  // Algorithm 6 works on words and has no gang sequence, hence the lower bound there.
  return algorithm >= 1 && algorithm <= (settings.gangAdapter ? 5 : 6);
}

EpromOperationResult RunEpromOperation(const EpromOperation& operation, OperationReport& report) {
  switch (operation.kind) {
    case EpromOperation::BlankTest: return RunScanOperation(ScanKind::BlankTest, operation.slowRead, report);
    case EpromOperation::Read: return RunScanOperation(ScanKind::Read, operation.slowRead, report);
    case EpromOperation::Verify: return RunScanOperation(ScanKind::Verify, operation.slowRead, report);
    case EpromOperation::Program: return RunProgramOperation(operation.slowRead, report);
  }
  // Reached only with a kind outside the enum; ran stays false, which reads as refused.
  return {};
}

}  // namespace vk
