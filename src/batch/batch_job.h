#pragma once
// Running one job on the card once the command line has passed: the card set
// up as the console sets it up, the adapter's type file, the file, the
// operation of the shared subsystems, the result.
#include <string>

#include "batch/batch_options.h"
#include "batch/job_result.h"
#include "buffer/data_buffer.h"
#include "card/adapter_detection.h"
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

// The card is set up and identified by the caller (batch_main.cpp), the type
// list of the adapter's family loaded. Each job runs in its steps: the
// options checked into a job value, the file loaded, the operation run, the
// chips compared, the result reported, a read's file saved. An EPROM job
// works on buffer, the batch program's own image; a GAL job on a fuse map of
// its own. serials: the sequence store of program --serial, opened before the
// card was touched.
bool RunEpromJob(const BatchOptions& o, AdapterKind adapter, DataBuffer& buffer, production::SerialStore* serials,
                 JobResult& result, JobError& error);
bool RunGalJob(const BatchOptions& o, JobResult& result, JobError& error);

}  // namespace vk::batch
