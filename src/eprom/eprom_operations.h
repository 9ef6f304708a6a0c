#pragma once
// The EPROM operations as the dialog, the tests and the batch program start
// them. They take their values from settings (epromStart, epromEnd,
// bufferStart, wideMode, socketMask, progressStep, currentType,
// currentGeometry and the adapter flags), which the caller has set from its
// entry after CheckEpromRange passed, and report through the report only.
// Every operation that touched the card ends with ResetCard.
#include <cstdint>

#include "eprom/operation_report.h"
#include "eprom/operation_values.h"

namespace vk {

// Which operation runs, and whether every read waits 100 us first (for slow
// chips).
struct EpromOperation {
  enum Kind { BlankTest, Read, Verify, Program };
  Kind kind = BlankTest;
  bool slowRead = false;
};

struct EpromOperationResult {
  bool ran = false;  // false: refused, the card was not touched
  bool aborted = false;
  std::uint16_t passedSockets = 0;  // bit i = socket i+1 got its good result
  std::uint16_t failedSockets = 0;  // bit i = socket i+1 got a failure result
};

// True when an EPROM type is current in EPROM mode and its geometry names a
// pulse sequence that exists on the fitted adapter; otherwise the operations
// refuse and leave the card alone.
bool EpromTypeDrivable();

EpromOperationResult RunEpromOperation(const EpromOperation& operation, OperationReport& report);

}  // namespace vk
