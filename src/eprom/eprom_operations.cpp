#include "eprom/eprom_operations.h"

#include "eprom/console/start_commands.h"
#include "settings/programmer_settings.h"

namespace vk {

bool EpromTypeDrivable() {
  if (settings.galMode || settings.currentTypeIndex == 0) return false;
  const int algorithm = settings.currentGeometry.programAlgorithm;
  return algorithm >= 1 && algorithm <= (settings.gangAdapter ? 5 : 6);
}

EpromOperationResult RunEpromOperation(std::uint16_t startCommand, OperationReport& report) {
  switch (startCommand) {
    case cmStartBlankTest: return RunScanOperation(ScanKind::BlankTest, report);
    case cmStartRead: return RunScanOperation(ScanKind::Read, report);
    case cmStartVerify: return RunScanOperation(ScanKind::Verify, report);
    case cmStartProgram: return RunProgramOperation(report);
    default: return {};
  }
}

}  // namespace vk
