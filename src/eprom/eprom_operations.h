#pragma once
// The EPROM operations as the dialog, the tests and the batch program start
// them: a job (checked by CheckEpromRange before), the buffer it reads from
// or writes into, and the report they speak through. Every operation that
// touched the card ends with ResetCard.
#include <cstdint>

#include "buffer/data_buffer.h"
#include "card/operation_report.h"
#include "eprom/eprom_job.h"
#include "eprom/operation_values.h"

namespace vk {

struct EpromOperationResult {
  bool ran = false;  // false: refused, the card was not touched
  bool aborted = false;
  std::uint16_t passedSockets = 0;  // bit i = socket i+1 got its good result
  std::uint16_t failedSockets = 0;  // bit i = socket i+1 got a failure result
  // The chip address the operation reached: where an abort stopped it; for
  // programming, where its pass ended (the location that failed, or the
  // range's end when every location took its value).
  std::uint32_t reached = 0;
};

// True when the job names an EPROM type in EPROM mode and its geometry names
// a pulse sequence that exists on the job's adapter; otherwise the operations
// refuse and leave the card alone.
bool EpromTypeDrivable(const EpromJob& job);

EpromOperationResult RunEpromOperation(const EpromJob& job, DataBuffer& buffer, OperationReport& report);

}  // namespace vk
