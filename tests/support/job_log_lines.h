#pragma once
// Job-log lines made up for the yield report's tests and benchmark, in the
// layout the batch program writes, with the figures a report must give for
// them counted here on their own, line by line, as the lines are made.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

namespace vk::test {

struct CountedChips {
  std::int64_t chips = 0, passed = 0;
};

struct JobLogCounts {
  std::int64_t lines = 0, jobs = 0, jobErrors = 0, unreadable = 0, foreign = 0, newer = 0;
  CountedChips all;
  std::map<std::string, CountedChips> perLot, perStation, perType;
  std::map<int, CountedChips> perSocket;
  std::map<std::string, std::int64_t> failures;
  std::map<std::string, std::set<std::int64_t>> serials, failedSerials;  // per lot
  std::set<std::int64_t> hours;
};

struct JobLogShape {
  std::int64_t jobs = 200;
  unsigned seed = 1;
  bool damaged = true;  // torn, foreign and newer lines among the records
  std::int64_t firstTime = 1798761600;  // 2027-01-01T00:00:00Z
  std::int64_t secondsPerJob = 97;
};

inline std::string UtcOf(std::int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm utc{};
  ::gmtime_r(&tt, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Calls line(text) for every line (without its newline) and returns what a
// report of all of them must count.
inline JobLogCounts MakeJobLog(const JobLogShape& shape, const std::function<void(const std::string&)>& line) {
  static const char* const kLots[] = {"L-100", "L-101", "L-102"};
  static const char* const kHosts[] = {"station-1", "station-2", "station-3", "station-4"};
  static const char* const kTypes[] = {"27C256", "27C512", "GAL16V8"};
  static const char* const kFailures[] = {"Eprom nicht gel\xC3\xB6scht!", "Programmierung fehlerhaft!",
                                          "electrical rule broken: vpp-level"};
  std::mt19937 random(shape.seed);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  JobLogCounts c;
  std::map<std::string, std::int64_t> nextSerial{{"L-100", 1000}, {"L-101", 5000}, {"L-102", 9000}};
  const std::string sha(64, 'a');
  for (std::int64_t j = 0; j < shape.jobs; ++j) {
    const std::int64_t time = shape.firstTime + j * shape.secondsPerJob;
    const std::string lot = kLots[pick(3)], host = kHosts[pick(4)], type = kTypes[pick(3)];
    const bool gang = type != "GAL16V8" && pick(3) == 0;
    const bool error = pick(40) == 0;
    std::string text = "{\"logVersion\":1,\"time\":\"" + UtcOf(time) + "\",\"host\":\"" + host +
                       "\",\"command\":\"program\",\"type\":\"" + type + "\",\"adapter\":\"" +
                       (gang ? "gang" : "standard") + "\",\"lot\":\"" + lot + "\",\"operator\":\"op\"";
    ++c.jobs;
    c.hours.insert(time - time % 3600);
    if (error) {
      text += ",\"sockets\":[],\"result\":\"error\",\"exitCode\":3,\"message\":\"the card cannot be opened\"";
      ++c.jobErrors;
      ++c.failures["the card cannot be opened"];
    } else {
      const int sockets = gang ? 1 + pick(8) : 1;
      std::string results;
      bool allPassed = true;
      for (int s = 1; s <= sockets; ++s) {
        const bool passed = pick(10) != 0;
        const std::string message = passed ? "Eprom fertig programmiert" : kFailures[pick(3)];
        const std::int64_t serial = nextSerial[lot]++;
        results += std::string(s > 1 ? "," : "") + "{\"socket\":" + std::to_string(s) +
                   ",\"passed\":" + (passed ? "true" : "false") + ",\"message\":\"" + message +
                   "\",\"detail\":\"\",\"serial\":" + std::to_string(serial) + "}";
        for (CountedChips* t : {&c.all, &c.perLot[lot], &c.perStation[host], &c.perType[type], &c.perSocket[s]}) {
          ++t->chips;
          if (passed) ++t->passed;
        }
        c.serials[lot].insert(serial);
        if (!passed) {
          ++c.failures[message];
          c.failedSerials[lot].insert(serial);
          allPassed = false;
        }
      }
      text += ",\"sockets\":[],\"range\":{\"start\":0,\"end\":32767,\"bufferStart\":0},\"file\":{\"path\":\"fw.hex\","
              "\"sha256\":\"" + sha + "\"},\"result\":\"" + (allPassed ? "passed" : "failed") +
              "\",\"exitCode\":" + (allPassed ? "0" : "1") + ",\"socketResults\":[" + results +
              "],\"durationSeconds\":\"1.204\",\"contentsSha256\":\"" + sha + "\"";
    }
    text += "}";
    ++c.lines;
    line(text);
    if (shape.damaged && j % 37 == 5) {
      // A record cut off by a full disk, a line of another program, a record
      // of a later layout.
      ++c.lines;
      switch ((j / 37) % 3) {
        case 0: line(text.substr(0, text.size() / 2)); ++c.unreadable; break;
        case 1: line("{\"hello\":\"world\"}"); ++c.foreign; break;
        default: line("{\"logVersion\":7,\"time\":\"" + UtcOf(time) + "\",\"command\":\"program\",\"result\":\"passed\"}"); ++c.newer;
      }
    }
  }
  return c;
}

}  // namespace vk::test
