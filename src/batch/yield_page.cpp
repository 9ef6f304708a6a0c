#include "batch/yield_page.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <utility>
#include <vector>

#include "batch/html_text.h"
#include "batch/yield_charts.h"

namespace vk::batch {

namespace {

constexpr std::size_t kListedRuns = 50;
constexpr std::size_t kListedFailedSerials = 200;

const char* const kStyle =
    "@page{size:A4;margin:14mm}"
    "body{font:10.5pt/1.35 sans-serif;color:#111;max-width:182mm;margin:1em auto;padding:0 4mm}"
    "h1{font-size:17pt;margin:0 0 .2em}h2{font-size:12.5pt;margin:1.2em 0 .4em;border-bottom:1px solid #999}"
    "p.facts{margin:0;color:#333}"
    "dl.summary{display:flex;flex-wrap:wrap;gap:2mm;margin:1em 0}"
    "dl.summary div{border:1px solid #999;padding:1.5mm 3mm;min-width:24mm}"
    "dl.summary dt{font-size:8.5pt;color:#333}dl.summary dd{margin:0;font-size:14pt;font-weight:bold}"
    "table{border-collapse:collapse;margin:.3em 0 .6em;font-size:9.5pt}"
    "th,td{border:1px solid #bbb;padding:.5mm 2mm;text-align:left;vertical-align:top}"
    "td.n{text-align:right;font-variant-numeric:tabular-nums}"
    "section{break-inside:avoid-page}"
    "svg.chart{display:block;max-width:100%;height:auto;font:9px sans-serif}"
    "svg.chart rect.bar{fill:#2f5f8f}svg.chart .axis{stroke:#666}"
    "p.empty{font-size:12pt;border:1px solid #999;padding:3mm}";

std::string Cell(const std::string& text) { return "<td>" + HtmlText(text) + "</td>"; }
std::string NumberCell(std::int64_t n) { return "<td class=\"n\">" + std::to_string(n) + "</td>"; }

std::string Percent(double p) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", p);
  return text;
}

std::string Figure(const char* name, const char* label, const std::string& value) {
  return std::string("<div><dt>") + label + "</dt><dd data-figure=\"" + name + "\">" + value + "</dd></div>";
}

template <typename Key>
std::string KeyText(const Key& key) {
  if constexpr (std::is_same_v<Key, int>) return "socket " + std::to_string(key);
  else return key;
}

template <typename Key>
std::string YieldSection(const char* id, const char* title, const char* keyHeading,
                         const std::map<Key, Tally>& tallies) {
  std::string s = std::string("<section id=\"") + id + "\"><h2>" + title + "</h2>";
  s += std::string("<table><thead><tr><th>") + keyHeading +
       "</th><th>chips</th><th>passed</th><th>failed</th><th>yield</th></tr></thead><tbody>";
  std::vector<Bar> bars;
  for (const auto& [key, t] : tallies) {
    const std::string name = KeyText(key);
    s += "<tr>" + Cell(name) + NumberCell(t.chips) + NumberCell(t.passed) + NumberCell(t.failed()) +
         "<td class=\"n\">" + YieldText(t) + "</td></tr>";
    bars.push_back({name, t.YieldPercent().value_or(0), YieldText(t) + " of " + std::to_string(t.chips)});
  }
  s += "</tbody></table>";
  return s + HorizontalBarChart(title, bars, 100) + "</section>";
}

std::string FailureSection(const YieldFigures& f) {
  std::vector<std::pair<std::string, std::int64_t>> failures(f.failuresByMessage.begin(), f.failuresByMessage.end());
  std::stable_sort(failures.begin(), failures.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string s = "<section id=\"failures\"><h2>Failures by message</h2>";
  if (failures.empty()) return s + "<p>No chip failed.</p></section>";
  s += "<table><thead><tr><th>message</th><th>count</th></tr></thead><tbody>";
  std::vector<Bar> bars;
  const double most = static_cast<double>(failures.front().second);
  for (const auto& [message, count] : failures) {
    s += "<tr>" + Cell(message) + NumberCell(count) + "</tr>";
    bars.push_back({message, static_cast<double>(count), std::to_string(count)});
  }
  s += "</tbody></table>";
  return s + HorizontalBarChart("Failures by message", bars, most) + "</section>";
}

std::string TimeSection(const YieldFigures& f) {
  const JobsOverTime over = BucketJobs(f);
  const char* unit = over.bucketSeconds == 3600 ? "hour" : over.bucketSeconds == 86400 ? "day" : "week";
  std::vector<Bar> columns;
  for (const TimeBucket& b : over.buckets) {
    std::string when = UtcText(b.start);
    when = over.bucketSeconds == 3600 ? when.substr(0, 13) + ":00" : when.substr(0, 10);
    columns.push_back({when, static_cast<double>(b.jobs), std::to_string(b.jobs) + " jobs"});
  }
  const std::string title = std::string("Jobs per ") + unit;
  return "<section id=\"time\"><h2>" + title + "</h2><p>From " + HtmlText(UtcText(*f.firstTime)) + " to " +
         HtmlText(UtcText(*f.lastTime)) + " (UTC).</p>" + ColumnChart(title, columns) + "</section>";
}

std::string SerialSection(const YieldFigures& f) {
  std::string s = "<section id=\"serials\"><h2>Serial numbers per lot</h2>";
  if (f.serialsPerLot.empty()) return s + "<p>No job of the selection wrote serial numbers.</p></section>";
  s += "<table><thead><tr><th>lot</th><th>numbers</th><th>ranges</th><th>failed chips</th></tr></thead><tbody>";
  for (const auto& [lot, serials] : f.serialsPerLot) {
    std::string ranges;
    for (std::size_t i = 0; i < serials.runs.size() && i < kListedRuns; ++i) {
      const SerialRun& r = serials.runs[i];
      ranges += (i ? ", " : "") + std::to_string(r.first) + (r.last != r.first ? "–" + std::to_string(r.last) : "");
    }
    if (serials.runs.size() > kListedRuns)
      ranges += ", … " + std::to_string(serials.runs.size() - kListedRuns) + " more ranges";
    if (serials.step != 1) ranges += " (step " + std::to_string(serials.step) + ")";
    std::string failed;
    for (std::size_t i = 0; i < serials.failed.size() && i < kListedFailedSerials; ++i)
      failed += (i ? ", " : "") + std::to_string(serials.failed[i]);
    if (serials.failed.size() > kListedFailedSerials)
      failed += ", … " + std::to_string(serials.failed.size() - kListedFailedSerials) + " more";
    s += "<tr>" + Cell(lot) + NumberCell(serials.count) + Cell(ranges) + Cell(failed.empty() ? "none" : failed) +
         "</tr>";
  }
  return s + "</tbody></table></section>";
}

std::string SkippedSection(const YieldFigures& f) {
  std::string s = "<section id=\"skipped\"><h2>Lines not read</h2>";
  if (f.skipped == 0) return s + "<p>Every line was a job record.</p></section>";
  s += "<p data-figure=\"skipped-lines\">" + std::to_string(f.skipped) + " lines could not be read as job records:";
  for (const auto& [problem, count] : f.skippedByProblem)
    s += " " + std::to_string(count) + " " + RecordProblemWord(problem) + ";";
  s.back() = '.';
  s += "</p><table><thead><tr><th>line</th><th>problem</th><th>why</th></tr></thead><tbody>";
  for (const SkippedLine& l : f.skippedLines)
    s += "<tr>" + NumberCell(l.line) + Cell(RecordProblemWord(l.problem)) + Cell(l.why) + "</tr>";
  s += "</tbody></table>";
  if (static_cast<std::size_t>(f.skipped) > f.skippedLines.size())
    s += "<p>The first " + std::to_string(f.skippedLines.size()) + " are listed.</p>";
  return s + "</section>";
}

}  // namespace

std::string YieldText(const Tally& t) {
  const std::optional<double> p = t.YieldPercent();
  return p ? Percent(*p) : "–";
}

JobsOverTime BucketJobs(const YieldFigures& f) {
  JobsOverTime over;
  if (!f.firstTime) return over;
  const std::int64_t span = *f.lastTime - *f.firstTime;
  over.bucketSeconds = span <= 7 * 86400 ? 3600 : span <= 400 * 86400 ? 86400 : 7 * 86400;
  auto floor = [&](std::int64_t t) { return t - ((t % over.bucketSeconds) + over.bucketSeconds) % over.bucketSeconds; };
  const std::int64_t first = floor(*f.firstTime);
  const std::int64_t last = floor(*f.lastTime);
  over.buckets.reserve(static_cast<std::size_t>((last - first) / over.bucketSeconds + 1));
  for (std::int64_t t = first; t <= last; t += over.bucketSeconds) over.buckets.push_back({t, 0});
  for (const auto& [hour, jobs] : f.jobsPerHour)
    over.buckets[static_cast<std::size_t>((floor(hour) - first) / over.bucketSeconds)].jobs += jobs;
  return over;
}

std::string YieldPage(const YieldFigures& f, const YieldReportFacts& facts) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>Yield report</title><style>";
  page += kStyle;
  page += "</style></head><body><h1>Yield report</h1>";
  page += "<p class=\"facts\">Source: " + HtmlText(facts.source) + "</p>";
  page += "<p class=\"facts\">Selection: " + HtmlText(facts.selection.empty() ? "all records" : facts.selection) +
          "</p>";
  page += "<p class=\"facts\">Made " + HtmlText(UtcText(facts.generated)) + "</p>";

  page += "<dl class=\"summary\">";
  page += Figure("jobs", "jobs", std::to_string(f.jobs));
  page += Figure("chips", "chips", std::to_string(f.chips.chips));
  page += Figure("passed", "passed", std::to_string(f.chips.passed));
  page += Figure("failed", "failed", std::to_string(f.chips.failed()));
  page += Figure("yield", "yield", YieldText(f.chips));
  page += Figure("job-errors", "jobs without result", std::to_string(f.jobErrors));
  page += Figure("skipped", "lines not read", std::to_string(f.skipped));
  page += "</dl>";

  if (f.jobs == 0) {
    page += "<p class=\"empty\" data-figure=\"empty\">No job record matches the selection";
    page += f.records == 0 ? " (the source holds none)." : std::string(".");
    page += "</p>";
  } else {
    page += YieldSection("lots", "Yield per lot", "lot", f.perLot);
    page += YieldSection("types", "Yield per type", "type", f.perType);
    page += YieldSection("stations", "Yield per station", "station", f.perStation);
    page += YieldSection("sockets", "Yield per gang socket", "socket", f.perSocket);
    page += YieldSection("commands", "Yield per command", "command", f.perCommand);
    page += FailureSection(f);
    page += TimeSection(f);
    page += SerialSection(f);
  }
  page += SkippedSection(f);
  return page + "</body></html>\n";
}

}  // namespace vk::batch
