#include "batch/yield_report.h"

#include <cstring>
#include <vector>

#include "batch/yield_json.h"
#include "batch/yield_page.h"
#include "platform/input_file.h"
#include "platform/output_file.h"
#include "production/job_record_rows.h"
#include "production/postgres_connection.h"

namespace vk::batch {

namespace {

// Hands each line of the input to the tally; a line over the bound is
// skipped to its end and counted as unreadable.
class LineSplitter {
 public:
  explicit LineSplitter(YieldTally& tally) : tally_(tally) {}

  void Feed(const char* data, std::size_t size) {
    while (size > 0) {
      const void* nl = std::memchr(data, '\n', size);
      const std::size_t take = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - data) : size;
      if (!tooLong_) {
        if (line_.size() + take > kLongestRecordLine) {
          tooLong_ = true;
          line_.clear();
        } else {
          line_.append(data, take);
        }
      }
      if (!nl) return;
      EndLine();
      data += take + 1;
      size -= take + 1;
    }
  }

  // A last line without its newline is a line too (a torn one, as a rule).
  void Finish() {
    if (!line_.empty() || tooLong_) EndLine();
  }

 private:
  void EndLine() {
    ++number_;
    RecordReading reading;
    if (tooLong_) {
      reading.problem = RecordProblem::Unreadable;
      reading.why = "a line of more than " + std::to_string(kLongestRecordLine) + " bytes";
    } else if (line_.find_first_not_of(" \t\r") == std::string::npos) {
      line_.clear();
      return;  // blank lines are no records and no damage
    } else {
      reading = ReadJobRecord(line_);
    }
    tally_.Line(number_, reading);
    line_.clear();
    tooLong_ = false;
  }

  YieldTally& tally_;
  std::string line_;
  bool tooLong_ = false;
  std::int64_t number_ = 0;
};

}  // namespace

bool IsServerSource(const std::string& source) {
  return source.rfind("postgresql://", 0) == 0 || source.rfind("postgres://", 0) == 0;
}

namespace {

// The server selects what it can by its columns; the tally selects again, by
// the records themselves, so that both sources give the same figures.
bool TallyJobTable(const std::string& address, const YieldSelection& selection, YieldTally& tally,
                   std::string& message) {
  production::JobRowFilter filter;
  filter.lot = selection.lot;
  if (selection.since) filter.since = UtcText(*selection.since);
  if (selection.until) filter.until = UtcText(*selection.until);
  return production::ReadJobRecordRows(
      address, filter, [&](std::int64_t id, const std::string& record) { tally.Line(id, ReadJobRecord(record)); },
      message);
}

}  // namespace

bool TallyLog(const std::string& source, const YieldSelection& selection, YieldFigures& figures,
              std::string& message) {
  if (IsServerSource(source)) {
    YieldTally tally(selection);
    if (!TallyJobTable(source, selection, tally, message)) return false;
    figures = tally.Finish();
    return true;
  }
  platform::InputFile input;
  if (source == "-") input.UseStandardInput();
  else if (!input.Open(source, true)) {
    message = source + ": the job log cannot be read (" +
              platform::DescribeInputProblem(input.problem(), input.error()) + ")";
    return false;
  }
  YieldTally tally(selection);
  LineSplitter lines(tally);
  std::vector<char> chunk(1u << 20);
  for (;;) {
    const ssize_t n = input.ReadSome(chunk.data(), chunk.size());
    if (n < 0) {
      message = source + ": the job log cannot be read (" +
                platform::DescribeInputProblem(input.problem(), input.error()) + ")";
      return false;
    }
    if (n == 0) break;
    lines.Feed(chunk.data(), static_cast<std::size_t>(n));
  }
  lines.Finish();
  figures = tally.Finish();
  return true;
}

YieldReportOutcome RunYieldReport(const YieldReportJob& job, std::int64_t now) {
  YieldReportOutcome out;
  if (!TallyLog(job.source, job.selection, out.figures, out.message)) {
    out.exitCode = 3;
    return out;
  }
  // A connection string may hold a password: the page names the server only.
  const YieldReportFacts facts{IsServerSource(job.source) ? production::ServerOfAddress(job.source) : job.source,
                               job.selectionText, now};
  const auto write = [&](const std::string& name, const std::string& bytes, const char* what) {
    if (name.empty() || out.exitCode != 0) return;
    const int error = platform::WriteWholeOutput(name == "-" ? "/dev/stdout" : name, bytes);
    if (error != 0) {
      out.exitCode = 3;
      out.message = name + ": the " + what + " cannot be written (" + std::strerror(error) + ")";
    }
  };
  write(job.html, YieldPage(out.figures, facts), "report page");
  write(job.json, YieldJson(out.figures, facts), "report's JSON");
  return out;
}

}  // namespace vk::batch
