#include "batch/yield_json.h"

#include <cstdio>
#include <map>
#include <type_traits>

#include "batch/json_text.h"

namespace vk::batch {

namespace {

std::string TallyJson(const Tally& t) {
  JsonObject o;
  o.Number("chips", t.chips).Number("passed", t.passed).Number("failed", t.failed());
  if (const std::optional<double> p = t.YieldPercent()) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", *p);
    o.Add("yieldPercent", text);
  } else {
    o.Add("yieldPercent", "null");
  }
  return o.Str();
}

template <typename Key>
std::string TalliesJson(const std::map<Key, Tally>& tallies) {
  std::vector<std::string> items;
  for (const auto& [key, t] : tallies) {
    std::string item = TallyJson(t);
    if constexpr (std::is_same_v<Key, int>) item.insert(1, "\"socket\":" + std::to_string(key) + ",");
    else item.insert(1, "\"name\":" + JsonString(key) + ",");
    items.push_back(item);
  }
  return JsonArray(items);
}

}  // namespace

std::string YieldJson(const YieldFigures& f, const YieldReportFacts& facts) {
  JsonObject o;
  o.Text("source", facts.source).Text("selection", facts.selection).Text("generated", UtcText(facts.generated));
  o.Number("linesRead", f.linesRead).Number("records", f.records).Number("jobs", f.jobs);
  o.Number("jobErrors", f.jobErrors).Add("chips", TallyJson(f.chips));
  o.Add("first", f.firstTime ? JsonString(UtcText(*f.firstTime)) : "null");
  o.Add("last", f.lastTime ? JsonString(UtcText(*f.lastTime)) : "null");
  o.Add("perLot", TalliesJson(f.perLot)).Add("perType", TalliesJson(f.perType));
  o.Add("perStation", TalliesJson(f.perStation)).Add("perSocket", TalliesJson(f.perSocket));
  o.Add("perCommand", TalliesJson(f.perCommand));

  std::vector<std::string> failures;
  for (const auto& [message, count] : f.failuresByMessage)
    failures.push_back(JsonObject().Text("message", message).Number("count", count).Str());
  o.Add("failuresByMessage", JsonArray(failures));

  std::vector<std::string> hours;
  for (const auto& [hour, jobs] : f.jobsPerHour)
    hours.push_back(JsonObject().Text("hour", UtcText(hour)).Number("jobs", jobs).Str());
  o.Add("jobsPerHour", JsonArray(hours));

  std::vector<std::string> lots;
  for (const auto& [lot, serials] : f.serialsPerLot) {
    std::vector<std::string> runs, failed;
    for (const SerialRun& r : serials.runs)
      runs.push_back(JsonObject().Number("first", r.first).Number("last", r.last).Str());
    for (std::int64_t n : serials.failed) failed.push_back(std::to_string(n));
    lots.push_back(JsonObject()
                       .Text("lot", lot)
                       .Number("count", serials.count)
                       .Number("step", serials.step)
                       .Add("ranges", JsonArray(runs))
                       .Add("failed", JsonArray(failed))
                       .Str());
  }
  o.Add("serialsPerLot", JsonArray(lots));

  std::vector<std::string> skipped;
  for (const SkippedLine& l : f.skippedLines)
    skipped.push_back(
        JsonObject().Number("line", l.line).Text("problem", RecordProblemWord(l.problem)).Text("why", l.why).Str());
  o.Number("skipped", f.skipped).Add("skippedLines", JsonArray(skipped));
  return o.Str() + "\n";
}

}  // namespace vk::batch
