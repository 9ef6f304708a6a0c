#pragma once
// The figures of a yield report, gathered record by record so that a year of
// a line's log is reported without holding its records: only the tallies,
// the serial numbers and a bounded list of the lines that could not be read.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "batch/serial_runs.h"
#include "batch/yield_record.h"

namespace vk::batch {

struct Tally {
  std::int64_t chips = 0;
  std::int64_t passed = 0;
  std::int64_t failed() const { return chips - passed; }
  // Passed chips in percent of all; nothing when there were none.
  std::optional<double> YieldPercent() const;
};

// Which records a report covers.
struct YieldSelection {
  std::optional<std::string> lot;
  std::optional<std::int64_t> since;  // inclusive, seconds UTC
  std::optional<std::int64_t> until;  // exclusive
  bool Selects(const JobRecord& r) const;
};

struct LotSerials {
  std::int64_t count = 0;             // distinct numbers given to chips of the lot
  std::int64_t step = 1;              // the smallest distance between two of them
  std::vector<SerialRun> runs;        // ascending, each number a step after the one before
  std::vector<std::int64_t> failed;   // ascending, numbers of chips that failed
};

struct SkippedLine {
  std::int64_t line = 0;
  RecordProblem problem = RecordProblem::None;
  std::string why;
};

struct YieldFigures {
  std::int64_t linesRead = 0;
  std::int64_t records = 0;   // job records read, selected or not
  std::int64_t jobs = 0;      // selected
  std::int64_t jobErrors = 0; // selected jobs that ended without a result
  Tally chips;
  std::optional<std::int64_t> firstTime, lastTime;
  std::map<std::string, Tally> perLot, perType, perStation, perCommand;
  std::map<int, Tally> perSocket;
  std::map<std::string, std::int64_t> failuresByMessage;
  std::map<std::int64_t, std::int64_t> jobsPerHour;  // hour's start (seconds UTC) -> jobs
  std::map<std::string, LotSerials> serialsPerLot;
  std::map<RecordProblem, std::int64_t> skippedByProblem;
  std::int64_t skipped = 0;
  std::vector<SkippedLine> skippedLines;  // the first kListedSkippedLines of them
};

// More are counted, by problem, but not listed one by one.
constexpr std::size_t kListedSkippedLines = 1000;

// The name under which a lot, type or station without a name is tallied.
extern const char* const kUnnamed;

class YieldTally {
 public:
  explicit YieldTally(YieldSelection selection) : selection_(std::move(selection)) {}
  void Line(std::int64_t lineNumber, const RecordReading& reading);
  YieldFigures Finish();

 private:
  void Add(const JobRecord& r);
  YieldSelection selection_;
  YieldFigures f_;
  std::map<std::string, SerialRuns> serials_;
  std::map<std::string, std::vector<std::int64_t>> failedSerials_;
};

}  // namespace vk::batch
