#pragma once
// --log FILE: one JSON line per job, appended, so that a production line can
// prove what went into each chip. Each line is written with a single write on
// a descriptor opened with O_APPEND, under the log's lock: lines of jobs that
// run at the same time never interleave, and a line that does not fit (a full
// file system) is cut back off, so the log holds whole lines only.
#include <chrono>
#include <optional>
#include <string>

#include "batch/batch_job.h"
#include "batch/batch_options.h"
#include "batch/job_result.h"

namespace vk::batch {

class JobLog {
 public:
  JobLog() = default;
  ~JobLog();
  JobLog(const JobLog&) = delete;
  JobLog& operator=(const JobLog&) = delete;

  // Opens (creates) an ordinary file for appending; false with a message.
  bool Open(const std::string& path, std::string& error);
  bool open() const { return fd_ >= 0; }
  // The line and its newline, whole or not at all; false with a message.
  bool Append(const std::string& line, std::string& error);

 private:
  int fd_ = -1;
  std::string path_;
};

struct JobFacts {
  std::chrono::system_clock::time_point started;
  std::string host;
  std::string fileSha256;  // of the image file as it stands; empty when it cannot be read
};

// The job's line (no newline). error: how a job ended that gave no result.
std::string JobLogLine(const BatchOptions& o, const JobResult& r, const std::optional<JobError>& error,
                       const JobFacts& facts);

// "2026-12-25T02:10:00Z".
std::string UtcTimeText(std::chrono::system_clock::time_point time);
std::string HostName();
// The SHA-256 of an ordinary file, empty when it cannot be read whole.
std::string FileSha256(const std::string& path);

}  // namespace vk::batch
