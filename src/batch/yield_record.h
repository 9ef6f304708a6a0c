#pragma once
// One job record of the job log as the yield report sees it: when, where,
// what, and how each socket ended. A line that is not such a record says why,
// so that the report can count and list it instead of dropping it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk::batch {

// The record layout the job log writes now; a record that names a later one
// is not guessed at.
constexpr std::int64_t kJobRecordVersion = 1;

struct SocketOutcome {
  int socket = 0;
  bool passed = false;
  std::string message;
  std::optional<std::int64_t> serial;
};

struct JobRecord {
  std::int64_t time = 0;  // seconds since 1970-01-01 UTC
  std::string host;
  std::string command;
  std::string type;
  std::string lot;
  std::string operatorName;
  std::string result;   // "passed", "failed", "interrupted", "error", ...
  std::string message;  // why a job that gave no result ended
  std::vector<SocketOutcome> sockets;
};

enum class RecordProblem {
  None,
  Unreadable,  // not a JSON object: a torn or mangled line
  Foreign,     // JSON, but not a job record (members missing or of the wrong kind)
  Newer,       // a job record of a later layout than this program knows
};

struct RecordReading {
  RecordProblem problem = RecordProblem::None;
  std::string why;
  JobRecord record;
};

RecordReading ReadJobRecord(std::string_view line);

// "2026-12-25", "2026-12-25T02:10", "2026-12-25T02:10:00" and the same with a
// trailing "Z", all UTC; nothing for any other text or an impossible date.
std::optional<std::int64_t> ParseUtcTime(std::string_view text);
// The time as "2026-12-25T02:10:00Z".
std::string UtcText(std::int64_t time);

const char* RecordProblemWord(RecordProblem problem);

}  // namespace vk::batch
