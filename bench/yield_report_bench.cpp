// The yield report over a year of a line: a job log of 1,000,000 records
// (about 520 MB, made once per run in a temporary directory, with a torn,
// a foreign and a newer line every 37 records), reported
//  - in-process (`Tally`: reading and tallying every line; `Page`: the page
//    and the JSON of those figures), and
//  - as the supervisor runs it (`WholeProcess`): veldraskonit-batch report
//    --log ... --html ... --json ... from fork to exit, with the child's peak
//    resident memory from wait4 (`peak_rss_mb`). The goal: under 10 s, and a
//    peak that does not grow with the log (compare --records 100000).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "batch/yield_json.h"
#include "batch/yield_page.h"
#include "batch/yield_report.h"
#include "support/job_log_lines.h"

namespace {

std::int64_t Records() {
  const char* n = std::getenv("VK_YIELD_RECORDS");
  return n ? std::atoll(n) : 1000000;
}

struct YearOfLog {
  YearOfLog() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vk-yield-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    path = dir + "/jobs.log";
    // Made in a child of its own: a child started later for the report
    // counts this process's resident pages as its own until it execs.
    const pid_t maker = ::fork();
    if (maker == 0) {
      std::ofstream out(path);
      vk::test::JobLogShape shape;
      shape.jobs = Records();
      shape.secondsPerJob = 31;  // a million jobs over a year
      vk::test::MakeJobLog(shape, [&](const std::string& line) { out << line << '\n'; });
      out.close();
      ::_exit(out ? 0 : 1);
    }
    int status = 0;
    ::waitpid(maker, &status, 0);
    bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  }
  ~YearOfLog() { std::filesystem::remove_all(dir); }
  std::string dir, path;
  std::int64_t bytes = 0;
};

const YearOfLog& Log() {
  static const YearOfLog log;
  return log;
}

void Tally(benchmark::State& state) {
  const YearOfLog& log = Log();
  vk::batch::YieldFigures figures;
  for (auto _ : state) {
    std::string message;
    if (!vk::batch::TallyLog(log.path, {}, figures, message)) state.SkipWithError(message.c_str());
    benchmark::DoNotOptimize(figures.jobs);
  }
  state.counters["records"] = static_cast<double>(figures.records);
  state.counters["MB"] = static_cast<double>(log.bytes) / 1e6;
}
BENCHMARK(Tally)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void Page(benchmark::State& state) {
  vk::batch::YieldFigures figures;
  std::string message;
  vk::batch::TallyLog(Log().path, {}, figures, message);
  std::size_t size = 0;
  for (auto _ : state) {
    const vk::batch::YieldReportFacts facts{Log().path, "", 0};
    size = vk::batch::YieldPage(figures, facts).size() + vk::batch::YieldJson(figures, facts).size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["KB"] = static_cast<double>(size) / 1e3;
}
BENCHMARK(Page)->Unit(benchmark::kMillisecond);

void WholeProcess(benchmark::State& state) {
  const YearOfLog& log = Log();
  const std::string program = VK_BINARY_DIR "/veldraskonit-batch";
  const std::string html = log.dir + "/report.html", json = log.dir + "/report.json";
  double peak = 0, seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      ::execl(program.c_str(), program.c_str(), "report", "--log", log.path.c_str(), "--html", html.c_str(),
              "--json", json.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the report failed");
    peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.SetIterationTime(seconds);
  }
  state.counters["seconds"] = seconds;
  state.counters["peak_rss_mb"] = peak;
  state.counters["records"] = static_cast<double>(Records());
}
BENCHMARK(WholeProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
