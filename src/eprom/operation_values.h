#pragma once
// The values one EPROM operation carries from location to location; after a
// failure they still describe the failing location for the log's detail line.
#include <cstdint>

#include "buffer/data_buffer.h"
#include "card/operation_report.h"
#include "eprom/eprom_job.h"

namespace vk {

// The three read-only passes over a chip.
enum class ScanKind : int { BlankTest = 1, Read = 2, Verify = 3 };

struct OperationValues {
  std::uint32_t epromAddress = 0;
  std::uint32_t bufferAddress = 0;
  std::uint16_t readValue = 0;    // a byte in the 8-bit forms
  std::uint16_t bufferValue = 0;  // a byte in the 8-bit forms
  std::uint16_t bufferStep = 1;
  std::uint16_t pollCount = 0;
  bool abortRequested = false;
  bool operationFailed = false;
};

// One running operation: its job and buffer, where it reports, how long
// each read waits, and what it has reached.
struct EpromRun {
  EpromRun(const EpromJob& j, DataBuffer& b, OperationReport& r)
      : job(j), buffer(b), report(r), readDelay(j.operation.slowRead ? 1 : 0) {}
  const EpromJob& job;
  DataBuffer& buffer;
  OperationReport& report;
  const std::uint16_t readDelay;  // in 100 us before each read
  OperationValues values;
};

}  // namespace vk
