#pragma once
// veldraskonit-batch report: the job records of a log read line by line, the
// selected ones tallied, and the figures written as a page and/or as JSON.
#include <cstdint>
#include <string>

#include "batch/yield_figures.h"

namespace vk::batch {

struct YieldReportJob {
  std::string source;  // a job log file, "-" for standard input
  YieldSelection selection;
  std::string selectionText;
  std::string html;  // output names; empty: not written
  std::string json;
};

struct YieldReportOutcome {
  int exitCode = 0;     // 0 written, 3 the source or an output failed
  std::string message;  // what failed, naming it (UTF-8, unescaped)
  YieldFigures figures;
};

// A line longer than this is not a job record the log wrote; it is counted
// as unreadable without being held.
constexpr std::size_t kLongestRecordLine = 1u << 20;

YieldReportOutcome RunYieldReport(const YieldReportJob& job, std::int64_t now);

// A libpq connection URI: the job table of a line's server, not a file.
bool IsServerSource(const std::string& source);

// The figures of the lines of a log or the rows of a server's job table (row
// ids stand for line numbers) (no output written): the reader that
// RunYieldReport and its benchmark share. False with message when the source
// cannot be read.
bool TallyLog(const std::string& source, const YieldSelection& selection, YieldFigures& figures,
              std::string& message);

}  // namespace vk::batch
