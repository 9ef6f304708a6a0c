#include "batch/report_command.h"

#include <chrono>
#include <cstdio>

#include "batch/batch_main.h"
#include "batch/batch_message.h"
#include "batch/yield_page.h"
#include "batch/yield_report.h"
#include "platform/terminal_text.h"

namespace vk::batch {

int RunReportCommand(const BatchOptions& o) {
  YieldReportJob job;
  job.source = o.log;
  job.html = o.html;
  job.json = o.jsonFile;
  std::string selection;
  const auto select = [&](const std::string& part) { selection += (selection.empty() ? "" : ", ") + part; };
  if (!o.production.lot.empty()) {
    job.selection.lot = o.production.lot;
    select("lot " + o.production.lot);
  }
  if (!o.since.empty()) {
    job.selection.since = ParseUtcTime(o.since);
    select("from " + UtcText(*job.selection.since));
  }
  if (!o.until.empty()) {
    job.selection.until = ParseUtcTime(o.until);
    select("before " + UtcText(*job.selection.until));
  }
  job.selectionText = selection;
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const YieldReportOutcome out = RunYieldReport(job, now);
  if (out.exitCode != 0) {
    PrintMessage(out.message);
    return out.exitCode;
  }
  const YieldFigures& f = out.figures;
  // The figures go to standard error when the page or the JSON goes to
  // standard output, so that what is written there stays whole.
  std::FILE* figures = o.html == "-" || o.jsonFile == "-" ? stderr : stdout;
  std::fprintf(figures, "jobs: %lld, chips: %lld, passed: %lld, failed: %lld, yield: %s\n",
               static_cast<long long>(f.jobs), static_cast<long long>(f.chips.chips),
               static_cast<long long>(f.chips.passed), static_cast<long long>(f.chips.failed()),
               platform::TerminalText(YieldText(f.chips)).c_str());
  if (f.jobs == 0) std::fputs("no job record matches the selection\n", figures);
  if (f.skipped > 0)
    PrintMessage(std::to_string(f.skipped) + " lines are no job records; the report lists them (first at line " +
                 std::to_string(f.skippedLines.front().line) + ")");
  return kExitPassed;
}

}  // namespace vk::batch
