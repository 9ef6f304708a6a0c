// The yield report: its figures against figures counted on their own while
// the log was made, the lines it cannot read, the selection, and hostile text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <set>
#include <string>

#include "batch/html_text.h"
#include "batch/serial_runs.h"
#include "batch/json_reader.h"
#include "batch/yield_record.h"
#include "batch/yield_report.h"
#include "batch/batch_runner.h"
#include "production/job_record_table.h"
#include "support/job_log_lines.h"
#include "support/postgres_server.h"
#include "support/temp_dir.h"

namespace vk::batch {
namespace {

using test::TempDir;

struct ReportOfLog {
  test::JobLogCounts counts;
  YieldReportOutcome outcome;
  JsonValue json;
  std::string page;
};

ReportOfLog Report(const TempDir& dir, const test::JobLogShape& shape, const YieldSelection& selection = {}) {
  ReportOfLog r;
  std::string log;
  r.counts = test::MakeJobLog(shape, [&](const std::string& line) { log += line + "\n"; });
  YieldReportJob job;
  job.source = dir.Write("jobs.log", log);
  job.selection = selection;
  job.html = dir / "report.html";
  job.json = dir / "report.json";
  r.outcome = RunYieldReport(job, 1798790400);
  EXPECT_EQ(r.outcome.exitCode, 0) << r.outcome.message;
  JsonReading reading = ParseJson(dir.Read("report.json"));
  EXPECT_TRUE(reading.value) << reading.error;
  if (reading.value) r.json = *reading.value;
  r.page = dir.Read("report.html");
  return r;
}

std::int64_t Int(const JsonValue& v, const char* key) {
  const JsonValue* m = v.Find(key);
  return m && m->Integer() ? *m->Integer() : -1;
}

// The "name"d (or "socket"-numbered) entry of a list of tallies.
const JsonValue* Entry(const JsonValue& list, const std::string& name) {
  for (const JsonValue& e : list.items())
    if (e.TextOf("name") == name || (e.Find("socket") && std::to_string(Int(e, "socket")) == name)) return &e;
  return nullptr;
}

template <typename Key>
void ExpectTallies(const JsonValue& json, const char* member, const std::map<Key, test::CountedChips>& want) {
  const JsonValue* list = json.Find(member);
  ASSERT_TRUE(list && list->IsArray()) << member;
  EXPECT_EQ(list->items().size(), want.size()) << member;
  for (const auto& [key, counted] : want) {
    std::string name;
    if constexpr (std::is_same_v<Key, int>) name = std::to_string(key);
    else name = key;
    const JsonValue* e = Entry(*list, name);
    ASSERT_TRUE(e) << member << " lacks " << name;
    EXPECT_EQ(Int(*e, "chips"), counted.chips) << member << " " << name;
    EXPECT_EQ(Int(*e, "passed"), counted.passed) << member << " " << name;
  }
}

TEST(YieldReport, FiguresMatchTheLogCountedOnItsOwn) {
  TempDir dir;
  const ReportOfLog r = Report(dir, {});
  const test::JobLogCounts& c = r.counts;
  const JsonValue& j = r.json;
  EXPECT_EQ(Int(j, "jobs"), c.jobs);
  EXPECT_EQ(Int(j, "jobErrors"), c.jobErrors);
  EXPECT_EQ(Int(j, "linesRead"), c.lines);
  EXPECT_EQ(Int(j, "skipped"), c.unreadable + c.foreign + c.newer);
  ASSERT_TRUE(j.Find("chips"));
  EXPECT_EQ(Int(*j.Find("chips"), "chips"), c.all.chips);
  EXPECT_EQ(Int(*j.Find("chips"), "passed"), c.all.passed);
  ExpectTallies(j, "perLot", c.perLot);
  ExpectTallies(j, "perStation", c.perStation);
  ExpectTallies(j, "perType", c.perType);
  ExpectTallies(j, "perSocket", c.perSocket);

  const JsonValue* failures = j.Find("failuresByMessage");
  ASSERT_TRUE(failures);
  EXPECT_EQ(failures->items().size(), c.failures.size());
  for (const JsonValue& f : failures->items()) EXPECT_EQ(Int(f, "count"), c.failures.at(f.TextOf("message")));

  const JsonValue* hours = j.Find("jobsPerHour");
  ASSERT_TRUE(hours);
  EXPECT_EQ(hours->items().size(), c.hours.size());

  // Every serial number given in a lot lies in one of its ranges, the counts
  // agree, and the failed chips' numbers are exactly those counted.
  const JsonValue* lots = j.Find("serialsPerLot");
  ASSERT_TRUE(lots);
  EXPECT_EQ(lots->items().size(), c.serials.size());
  for (const JsonValue& lot : lots->items()) {
    const std::string name = lot.TextOf("lot");
    ASSERT_TRUE(c.serials.count(name)) << name;
    EXPECT_EQ(Int(lot, "count"), static_cast<std::int64_t>(c.serials.at(name).size()));
    std::int64_t covered = 0;
    for (const JsonValue& run : lot.Find("ranges")->items()) covered += Int(run, "last") - Int(run, "first") + 1;
    EXPECT_EQ(covered, static_cast<std::int64_t>(c.serials.at(name).size())) << name;
    std::set<std::int64_t> failed;
    for (const JsonValue& n : lot.Find("failed")->items()) failed.insert(*n.Integer());
    const auto want = c.failedSerials.count(name) ? c.failedSerials.at(name) : std::set<std::int64_t>{};
    EXPECT_EQ(failed, want) << name;
  }

  // The page shows the same summary.
  for (const auto& [figure, value] : std::map<std::string, std::int64_t>{
           {"jobs", c.jobs}, {"chips", c.all.chips}, {"passed", c.all.passed},
           {"failed", c.all.chips - c.all.passed}, {"skipped", c.unreadable + c.foreign + c.newer}})
    EXPECT_NE(r.page.find("data-figure=\"" + figure + "\">" + std::to_string(value) + "<"), std::string::npos)
        << figure;
}

// Records as the batch program writes them: three gang jobs of one lot on a
// card whose socket 3 never takes a pulse, each chip with its serial number.
TEST(YieldReport, RecordsOfRealJobs) {
  TempDir dir;
  dir.Write("image.bin", std::string(0x100, '\x5A'));
  std::string sockets;
  for (int n = 1; n <= 8; ++n) sockets += "socket" + std::to_string(n) + " = 27C256\n";
  const std::string config = test::WriteCardConfig(dir, "adapter = gang\nfault = gangSocketFails 3\n" + sockets);
  for (int job = 0; job < 3; ++job) {
    for (int n = 1; n <= 4; ++n) std::remove((dir / ("state/card-socket" + std::to_string(n) + "-27C256.bin")).c_str());
    const test::BatchRun run =
        test::RunBatch(dir, {"program", "--type", "27C256", "--sim", config, "--file", "image.bin", "--end", "0xFF",
                             "--sockets", "1,2,3,4", "--serial", "0x10", "--serial-format", "be:2", "--serial-start",
                             "0x4100", "--serial-store", "line.serial", "--lot", "L-9", "--log", "jobs.log"});
    ASSERT_EQ(run.exitCode, 1) << run.out << run.err;
  }
  YieldReportJob job;
  job.source = dir / "jobs.log";
  const YieldReportOutcome out = RunYieldReport(job, 0);
  ASSERT_EQ(out.exitCode, 0) << out.message;
  const YieldFigures& f = out.figures;
  EXPECT_EQ(f.jobs, 3);
  EXPECT_EQ(f.skipped, 0);
  EXPECT_EQ(f.chips.chips, 12);
  EXPECT_EQ(f.chips.passed, 9);
  ASSERT_TRUE(f.perSocket.count(3));
  EXPECT_EQ(f.perSocket.at(3).chips, 3);
  EXPECT_EQ(f.perSocket.at(3).passed, 0);
  EXPECT_EQ(f.perSocket.at(1).passed, 3);
  ASSERT_TRUE(f.serialsPerLot.count("L-9"));
  const LotSerials& serials = f.serialsPerLot.at("L-9");
  EXPECT_EQ(serials.count, 12);
  ASSERT_EQ(serials.runs.size(), 1u);
  EXPECT_EQ(serials.runs[0].first, 0x4100);
  EXPECT_EQ(serials.runs[0].last, 0x410B);
  EXPECT_EQ(serials.failed.size(), 3u);
  EXPECT_EQ(f.perType.count("27C256"), 1u);
}

TEST(YieldReport, LinesThatAreNoRecordsAreListedByLineAndKind) {
  TempDir dir;
  const std::string log =
      "{\"time\":\"2027-01-01T10:00:00Z\",\"command\":\"program\",\"result\":\"passed\",\"host\":\"a\","
      "\"socketResults\":[{\"socket\":1,\"passed\":true,\"message\":\"ok\"}]}\n"
      "{\"time\":\"2027-01-01T10:01:00Z\",\"command\":\"prog\n"
      "not json at all\n"
      "\n"
      "[1,2,3]\n"
      "{\"logVersion\":2,\"time\":\"2027-01-01T10:02:00Z\",\"command\":\"program\",\"result\":\"passed\"}\n"
      "{\"time\":\"yesterday\",\"command\":\"program\",\"result\":\"passed\"}\n"
      "{\"time\":\"2027-01-01T10:03:00Z\",\"command\":\"program\",\"result\":\"passed\",\"socketResults\":[{\"socket\":0,\"passed\":true}]}\n"
      "{\"time\":\"2027-01-01T10:04:00Z\",\"command\":\"program\",\"result\":\"pa";
  YieldReportJob job;
  job.source = dir.Write("jobs.log", log);
  YieldReportOutcome out = RunYieldReport(job, 0);
  ASSERT_EQ(out.exitCode, 0) << out.message;
  const YieldFigures& f = out.figures;
  EXPECT_EQ(f.jobs, 1);
  EXPECT_EQ(f.skipped, 7) << "a blank line is no damage";
  struct Want {
    std::int64_t line;
    RecordProblem problem;
  };
  const Want want[] = {{2, RecordProblem::Unreadable}, {3, RecordProblem::Unreadable}, {5, RecordProblem::Foreign},
                       {6, RecordProblem::Newer},      {7, RecordProblem::Foreign},    {8, RecordProblem::Foreign},
                       {9, RecordProblem::Unreadable}};
  ASSERT_EQ(f.skippedLines.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(f.skippedLines[i].line, want[i].line) << i;
    EXPECT_EQ(f.skippedLines[i].problem, want[i].problem) << "line " << want[i].line;
    EXPECT_FALSE(f.skippedLines[i].why.empty());
  }
}

TEST(YieldReport, SelectionByLotAndTime) {
  TempDir dir;
  test::JobLogShape shape;
  shape.damaged = false;
  shape.jobs = 120;
  shape.secondsPerJob = 60;  // 2027-01-01T00:00 to 01:59
  YieldSelection selection;
  selection.lot = "L-101";
  selection.since = ParseUtcTime("2027-01-01T01:00");
  selection.until = ParseUtcTime("2027-01-01T01:30:00Z");
  const ReportOfLog r = Report(dir, shape, selection);
  // Counted on its own: the same log, filtered here.
  std::int64_t jobs = 0;
  test::MakeJobLog(shape, [&](const std::string& line) {
    const JsonReading rec = ParseJson(line);
    const std::int64_t t = *ParseUtcTime(rec.value->TextOf("time"));
    if (rec.value->TextOf("lot") == "L-101" && t >= 1798765200 && t < 1798767000) ++jobs;
  });
  ASSERT_GT(jobs, 0);
  EXPECT_EQ(Int(r.json, "jobs"), jobs);
  EXPECT_EQ(r.json.Find("perLot")->items().size(), 1u);

  selection.lot = "no such lot";
  const ReportOfLog none = Report(dir, shape, selection);
  EXPECT_EQ(Int(none.json, "jobs"), 0);
  EXPECT_NE(none.page.find("data-figure=\"empty\""), std::string::npos);
}

TEST(YieldReport, SourceThatCannotBeReadIsAnErrorAndNothingIsWritten) {
  TempDir dir;
  dir.MakeDir("a-directory");
  for (const std::string& source : {dir / "missing.log", dir / "a-directory"}) {
    YieldReportJob job;
    job.source = source;
    job.html = dir / "out.html";
    const YieldReportOutcome out = RunYieldReport(job, 0);
    EXPECT_EQ(out.exitCode, 3) << source;
    EXPECT_NE(out.message.find(source), std::string::npos) << out.message;
  }
  EXPECT_NE(::access((dir / "out.html").c_str(), F_OK), 0);
}

TEST(YieldReport, TextFromTheLogCannotAddMarkup) {
  TempDir dir;
  const std::string log =
      "{\"time\":\"2027-01-01T10:00:00Z\",\"command\":\"program\",\"result\":\"failed\","
      "\"lot\":\"<script>alert(1)</script>\",\"host\":\"a\\u001b]0;x\\u0007\","
      "\"socketResults\":[{\"socket\":1,\"passed\":false,\"message\":\"<img src=x onerror=y> \\\"q\\\" &\xFF\"}]}\n";
  YieldReportJob job;
  job.source = dir.Write("jobs.log", log);
  job.html = dir / "out.html";
  job.json = dir / "out.json";
  ASSERT_EQ(RunYieldReport(job, 0).exitCode, 0);
  const std::string page = dir.Read("out.html");
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_EQ(page.find('\x1b'), std::string::npos);
  EXPECT_EQ(page.find('\xFF'), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(page.find("\\x1B]0;x\\x07"), std::string::npos);
  EXPECT_TRUE(ParseJson(dir.Read("out.json")).value) << "the JSON stays valid";
}

// The job table of a line's server gives the figures a log file of the same
// records gives; a lot is selected by the server; the page names the server
// but never the connection string's password.
TEST(YieldReport, JobTableOfARealServer) {
  VK_REQUIRE_POSTGRES(server);
  std::string problem;
  auto table = production::JobRecordTable::Open(server.Uri(), problem);
  ASSERT_TRUE(table) << problem;
  test::JobLogShape shape;
  shape.jobs = 150;
  shape.damaged = false;
  const test::JobLogCounts counts = test::MakeJobLog(shape, [&](const std::string& line) {
    ASSERT_TRUE(table->Append(line, problem)) << problem;
  });
  TempDir dir;
  YieldReportJob job;
  job.source = server.Uri();
  job.html = dir / "report.html";
  YieldReportOutcome out = RunYieldReport(job, 0);
  ASSERT_EQ(out.exitCode, 0) << out.message;
  EXPECT_EQ(out.figures.jobs, counts.jobs);
  EXPECT_EQ(out.figures.jobErrors, counts.jobErrors);
  EXPECT_EQ(out.figures.chips.chips, counts.all.chips);
  EXPECT_EQ(out.figures.chips.passed, counts.all.passed);
  EXPECT_EQ(out.figures.skipped, 0);
  for (const auto& [lot, counted] : counts.perLot) {
    EXPECT_EQ(out.figures.perLot[lot].chips, counted.chips) << lot;
    EXPECT_EQ(out.figures.serialsPerLot[lot].count, static_cast<std::int64_t>(counts.serials.at(lot).size())) << lot;
  }

  job.selection.lot = "L-101";
  out = RunYieldReport(job, 0);
  ASSERT_EQ(out.exitCode, 0) << out.message;
  EXPECT_EQ(out.figures.perLot.size(), 1u);
  EXPECT_EQ(out.figures.chips.chips, counts.perLot.at("L-101").chips);

  job.source = server.Uri() + "&password=hunter2";
  out = RunYieldReport(job, 0);
  ASSERT_EQ(out.exitCode, 0) << out.message;
  EXPECT_EQ(dir.Read("report.html").find("hunter2"), std::string::npos);
}

TEST(YieldReport, ServerWithoutAJobTableOrUnreachable) {
  VK_REQUIRE_POSTGRES(server);
  YieldReportJob job;
  job.source = server.Uri();
  YieldReportOutcome out = RunYieldReport(job, 0);
  EXPECT_EQ(out.exitCode, 3);
  EXPECT_NE(out.message.find("no job table"), std::string::npos) << out.message;
  job.source = "postgresql:///postgres?host=/nonexistent-socket-dir";
  out = RunYieldReport(job, 0);
  EXPECT_EQ(out.exitCode, 3);
  EXPECT_NE(out.message.find("cannot be reached"), std::string::npos) << out.message;
}

TEST(SerialRuns, NumbersInAnyOrderGiveTheRunsOfTheirSequence) {
  struct Case {
    std::vector<std::int64_t> numbers;
    std::int64_t count, step;
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;
  };
  const Case cases[] = {
      {{5}, 1, 1, {{5, 5}}},
      {{1, 2, 3, 7, 8}, 5, 1, {{1, 3}, {7, 8}}},
      {{3, 1, 2, 2, 3}, 3, 1, {{1, 3}}},                  // stations sharing a sequence, and repeats
      {{10, 8, 6, 12, 4}, 5, 2, {{4, 12}}},               // --serial-step 2
      {{100, 110, 120, 140}, 4, 10, {{100, 120}, {140, 140}}},
      {{4, 6, 5, 1, 3, 2}, 6, 1, {{1, 6}}},               // a gap closed from both sides
  };
  for (const Case& c : cases) {
    SerialRuns runs;
    for (std::int64_t n : c.numbers) runs.Insert(n);
    EXPECT_EQ(runs.count(), c.count);
    EXPECT_EQ(runs.Step(), c.step);
    std::vector<std::pair<std::int64_t, std::int64_t>> got;
    for (const SerialRun& r : runs.Runs()) got.emplace_back(r.first, r.last);
    EXPECT_EQ(got, c.runs);
  }
}

TEST(JsonReader, AcceptsWhatIsJsonAndRefusesWhatIsNot) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"{}", true},
      {" {\"a\" : [1, -2.5e3, true, false, null, \"x\"]} ", true},
      {"\"\\u00e4\\ud83d\\ude00\"", true},
      {"{\"a\":1,}", false},
      {"{\"a\":1} x", false},
      {"[1,2", false},
      {"\"cut", false},
      {"\"a\tb\"", false},
      {"\"\\ud83d\"", false},
      {"\"\\q\"", false},
      {"01", false},
      {"1.", false},
      {"tru", false},
      {"", false},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", false},
  };
  for (const Case& c : cases) {
    const JsonReading r = ParseJson(c.text);
    EXPECT_EQ(r.value.has_value(), c.ok) << c.text << ": " << r.error;
    if (!c.ok) {
      EXPECT_FALSE(r.error.empty()) << c.text;
    }
  }
  const JsonReading big = ParseJson("{\"serial\":9007199254740993}");
  EXPECT_EQ(big.value->Find("serial")->Integer(), 9007199254740993LL) << "whole numbers keep every digit";
  EXPECT_EQ(ParseJson("\"\\u00e4\\ud83d\\ude00\"").value->text(), "\xC3\xA4\xF0\x9F\x98\x80");
}

TEST(UtcTime, ReadsTheFormsTheReportTakes) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> seconds;
  };
  const Case cases[] = {
      {"1970-01-01", 0},
      {"2027-01-01", 1798761600},
      {"2027-01-01T00:00:00Z", 1798761600},
      {"2027-01-01T01:02", 1798765320},
      {"2024-02-29T23:59:59", 1709251199},
      {"2023-02-29", std::nullopt},
      {"2027-13-01", std::nullopt},
      {"2027-01-01T24:00", std::nullopt},
      {"2027-01-01 10:00", std::nullopt},
      {"2027-1-1", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseUtcTime(c.text), c.seconds) << c.text;
  EXPECT_EQ(UtcText(1798765320), "2027-01-01T01:02:00Z");
}

}  // namespace
}  // namespace vk::batch
