#pragma once
// Running one job on the card once the command line has passed: the card set
// up as the console sets it up, the adapter's type file, the file, the
// operation of the shared subsystems, the result.
#include <string>

#include "batch/batch_options.h"
#include "batch/job_result.h"
#include "production/serial_store.h"

namespace vk::batch {

// How a job ended before or instead of its result.
struct JobError {
  int exitCode = 0;
  std::string message;  // UTF-8, for stderr
};

// Records how the job ended early; false, for `return Fail(...)`.
inline bool Fail(JobError& error, int code, const std::string& message) {
  error = {code, message};
  return false;
}

// The card is set up and identified by the caller (batch_main.cpp). serials:
// the sequence store of program --serial, opened before the card was touched.
bool RunEpromJob(const BatchOptions& o, production::SerialStore* serials, JobResult& result, JobError& error);
bool RunGalJob(const BatchOptions& o, JobResult& result, JobError& error);

}  // namespace vk::batch
