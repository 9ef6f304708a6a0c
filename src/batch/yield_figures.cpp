#include "batch/yield_figures.h"

#include <algorithm>

namespace vk::batch {

const char* const kUnnamed = "(none)";

namespace {

const std::string& Named(const std::string& name) {
  static const std::string unnamed = kUnnamed;
  return name.empty() ? unnamed : name;
}

void Count(Tally& t, bool passed) {
  ++t.chips;
  if (passed) ++t.passed;
}

void SortDistinct(std::vector<std::int64_t>& numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
}

}  // namespace

std::optional<double> Tally::YieldPercent() const {
  if (chips == 0) return std::nullopt;
  return 100.0 * static_cast<double>(passed) / static_cast<double>(chips);
}

bool YieldSelection::Selects(const JobRecord& r) const {
  if (lot && r.lot != *lot) return false;
  if (since && r.time < *since) return false;
  if (until && r.time >= *until) return false;
  return true;
}

void YieldTally::Line(std::int64_t lineNumber, const RecordReading& reading) {
  ++f_.linesRead;
  if (reading.problem != RecordProblem::None) {
    ++f_.skipped;
    ++f_.skippedByProblem[reading.problem];
    if (f_.skippedLines.size() < kListedSkippedLines) f_.skippedLines.push_back({lineNumber, reading.problem, reading.why});
    return;
  }
  ++f_.records;
  if (selection_.Selects(reading.record)) Add(reading.record);
}

void YieldTally::Add(const JobRecord& r) {
  ++f_.jobs;
  f_.firstTime = f_.firstTime ? std::min(*f_.firstTime, r.time) : r.time;
  f_.lastTime = f_.lastTime ? std::max(*f_.lastTime, r.time) : r.time;
  ++f_.jobsPerHour[r.time - ((r.time % 3600) + 3600) % 3600];
  const std::string& lot = Named(r.lot);
  if (r.result == "error") {
    ++f_.jobErrors;
    ++f_.failuresByMessage[r.message.empty() ? std::string("(the job ended without a message)") : r.message];
  }
  for (const SocketOutcome& s : r.sockets) {
    Count(f_.chips, s.passed);
    Count(f_.perLot[lot], s.passed);
    Count(f_.perType[Named(r.type)], s.passed);
    Count(f_.perStation[Named(r.host)], s.passed);
    Count(f_.perCommand[Named(r.command)], s.passed);
    Count(f_.perSocket[s.socket], s.passed);
    if (!s.passed) ++f_.failuresByMessage[s.message.empty() ? std::string("(failed without a message)") : s.message];
    if (s.serial) {
      serials_[lot].Insert(*s.serial);
      if (!s.passed) failedSerials_[lot].push_back(*s.serial);
    }
  }
}

YieldFigures YieldTally::Finish() {
  for (const auto& [lot, numbers] : serials_) {
    LotSerials& out = f_.serialsPerLot[lot];
    out.count = numbers.count();
    out.step = numbers.Step();
    out.runs = numbers.Runs();
    std::vector<std::int64_t>& failed = failedSerials_[lot];
    SortDistinct(failed);
    out.failed = std::move(failed);
  }
  serials_.clear();
  failedSerials_.clear();
  return std::move(f_);
}

}  // namespace vk::batch
