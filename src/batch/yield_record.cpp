#include "batch/yield_record.h"

#include <ctime>

#include "batch/html_text.h"
#include "batch/json_reader.h"

namespace vk::batch {

namespace {

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = static_cast<int>(y - era * 400);
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

RecordReading Problem(RecordProblem problem, std::string why) {
  RecordReading r;
  r.problem = problem;
  r.why = std::move(why);
  return r;
}

}  // namespace

std::optional<std::int64_t> ParseUtcTime(std::string_view text) {
  if (!text.empty() && text.back() == 'Z') text.remove_suffix(1);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!Digits(text, 0, 4, y) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' ||
      !Digits(text, 8, 2, d))
    return std::nullopt;
  if (text.size() > 10) {
    if (text.size() < 16 || text[10] != 'T' || !Digits(text, 11, 2, h) || text[13] != ':' || !Digits(text, 14, 2, mi))
      return std::nullopt;
    if (text.size() > 16 && (text.size() != 19 || text[16] != ':' || !Digits(text, 17, 2, s))) return std::nullopt;
  }
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  if (d > kDays[mo - 1] + (mo == 2 && LeapYear(y) ? 1 : 0)) return std::nullopt;
  return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

std::string UtcText(std::int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm utc{};
  ::gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

const char* RecordProblemWord(RecordProblem problem) {
  switch (problem) {
    case RecordProblem::None: return "read";
    case RecordProblem::Unreadable: return "unreadable";
    case RecordProblem::Foreign: return "not a job record";
    case RecordProblem::Newer: return "newer record layout";
  }
  return "";
}

RecordReading ReadJobRecord(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  const JsonReading json = ParseJson(line);
  if (!json.value) return Problem(RecordProblem::Unreadable, json.error);
  const JsonValue& v = *json.value;
  if (!v.IsObject()) return Problem(RecordProblem::Foreign, "not a JSON object");

  if (const JsonValue* version = v.Find("logVersion")) {
    const std::optional<std::int64_t> n = version->Integer();
    if (!n || *n < 1) return Problem(RecordProblem::Foreign, "\"logVersion\" is not a positive whole number");
    if (*n > kJobRecordVersion)
      return Problem(RecordProblem::Newer, "record layout " + std::to_string(*n) + ", this program reads up to " +
                                               std::to_string(kJobRecordVersion));
  }
  const JsonValue* time = v.Find("time");
  const JsonValue* command = v.Find("command");
  const JsonValue* result = v.Find("result");
  if (!time || !time->IsString() || !command || !command->IsString() || !result || !result->IsString())
    return Problem(RecordProblem::Foreign, "no \"time\", \"command\" and \"result\" of a job record");
  const std::optional<std::int64_t> when = ParseUtcTime(time->text());
  if (!when) return Problem(RecordProblem::Foreign, "\"time\" is not a UTC time");

  RecordReading reading;
  JobRecord& r = reading.record;
  r.time = *when;
  r.command = command->text();
  r.result = result->text();
  // Names go on a page and into JSON: whatever encoding a station wrote them
  // in, they are UTF-8 from here on.
  r.command = ValidUtf8(r.command);
  r.result = ValidUtf8(r.result);
  r.host = ValidUtf8(v.TextOf("host"));
  r.type = ValidUtf8(v.TextOf("type"));
  r.lot = ValidUtf8(v.TextOf("lot"));
  r.operatorName = ValidUtf8(v.TextOf("operator"));
  r.message = ValidUtf8(v.TextOf("message"));
  if (const JsonValue* sockets = v.Find("socketResults")) {
    if (!sockets->IsArray()) return Problem(RecordProblem::Foreign, "\"socketResults\" is not a list");
    for (const JsonValue& s : sockets->items()) {
      const JsonValue* number = s.Find("socket");
      const JsonValue* passed = s.Find("passed");
      const std::optional<std::int64_t> socket = number ? number->Integer() : std::nullopt;
      if (!socket || *socket < 1 || *socket > 64 || !passed || passed->kind() != JsonValue::Kind::Bool)
        return Problem(RecordProblem::Foreign, "a socket result without its socket number and outcome");
      SocketOutcome o;
      o.socket = static_cast<int>(*socket);
      o.passed = passed->boolean();
      o.message = ValidUtf8(s.TextOf("message"));
      if (const JsonValue* serial = s.Find("serial")) o.serial = serial->Integer();
      r.sockets.push_back(std::move(o));
    }
  }
  return reading;
}

}  // namespace vk::batch
