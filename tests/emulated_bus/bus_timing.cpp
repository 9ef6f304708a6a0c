// vk-bus-timing: holds the access log of a job on the emulated bus against the
// trace (VELDRASKONIT_TRACE) of the same job on the virtual card.
//
//   vk-bus-timing TRACE LOG
//
// Fails (exit 1, saying where) unless
// - the accesses are the same, in the same order, with the same values read;
// - every interval between two accesses lasted at least the waits the trace
//   prescribes between them ("wait N", N x 100 us): never shorter;
// - the electrical breaks are the same as on the virtual card (the log's
//   lower bounds judged on real times, its pulse lengths after taking off the
//   supervisor's measured cost per access, see emulated_card.h).
// On success it prints one line of figures for the bench:
//   accesses=N waits_us=W span_us=S cost_us=C overhead_us=O
// C is the supervisor's measured cost per access of the way the job used
// (/dev/port when the log shows it opened), with what its handling of the
// job's accesses took beyond that of the calibration's; O is what the program itself
// spends per access: the median, over the intervals between two accesses
// without a wait, of the interval less C.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "emulated_bus/virtual_card_trace.h"

namespace {

using vk::emulated_bus::TracedAccess;
using vk::emulated_bus::WithoutPulseLength;

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The log's accesses, each with its time stamp in waitNs.
bool ReadLog(const char* path, std::vector<TracedAccess>& accesses, std::multiset<std::string>& breaks,
             std::uint64_t& cost) {
  std::uint64_t portCost = 0, devPortCost = 0, calibrationHandling = 0, handling = 0;
  bool devPort = false;
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    const std::uint64_t stamp = std::strtoull(line.c_str(), nullptr, 10);
    const std::string rest = line.substr(space + 1);
    if (StartsWith(rest, "out ") || StartsWith(rest, "in "))
      accesses.push_back({rest, stamp});
    else if (StartsWith(rest, "violation "))
      breaks.insert(WithoutPulseLength(rest));
    else if (StartsWith(rest, "devport fd "))
      devPort = true;
    else if (std::sscanf(rest.c_str(), "handling %" SCNu64, &handling) != 1)
      std::sscanf(rest.c_str(), "access-cost port=%" SCNu64 " devport=%" SCNu64 " handling=%" SCNu64, &portCost,
                  &devPortCost, &calibrationHandling);
  }
  // What the supervisor did for the card beyond what it did in calibration
  // is its own cost too.
  cost = (devPort ? devPortCost : portCost) + (handling > calibrationHandling ? handling - calibrationHandling : 0);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vk-bus-timing TRACE LOG\n");
    return 2;
  }
  vk::emulated_bus::VirtualCardTrace card;
  std::vector<TracedAccess> log;
  std::multiset<std::string> logBreaks;
  std::uint64_t cost = 0;
  if (!vk::emulated_bus::ReadVirtualCardTrace(argv[1], card) || !ReadLog(argv[2], log, logBreaks, cost)) {
    std::fprintf(stderr, "vk-bus-timing: cannot read %s or %s\n", argv[1], argv[2]);
    return 2;
  }
  const std::vector<TracedAccess>& trace = card.accesses;
  const std::multiset<std::string>& traceBreaks = card.breaks;
  for (std::size_t k = 0; k < trace.size() || k < log.size(); ++k) {
    if (k >= trace.size() || k >= log.size() || trace[k].text != log[k].text) {
      std::printf("access %zu differs: virtual card \"%s\", emulated bus \"%s\" (%zu and %zu accesses)\n", k + 1,
                  k < trace.size() ? trace[k].text.c_str() : "(none)", k < log.size() ? log[k].text.c_str() : "(none)",
                  trace.size(), log.size());
      return 1;
    }
  }
  int shortWaits = 0;
  std::uint64_t waits = 0;
  for (std::size_t k = 1; k < log.size(); ++k) {
    waits += trace[k].waitNs;
    const std::uint64_t took = log[k].waitNs - log[k - 1].waitNs;
    if (took < trace[k].waitNs && ++shortWaits <= 5)
      std::printf("wait before access %zu (%s) lasted %llu ns of the %llu prescribed\n", k + 1, log[k].text.c_str(),
                  static_cast<unsigned long long>(took), static_cast<unsigned long long>(trace[k].waitNs));
  }
  if (shortWaits > 0) {
    std::printf("%d waits were shorter than prescribed\n", shortWaits);
    return 1;
  }
  if (traceBreaks != logBreaks) {
    for (const std::string& b : logBreaks)
      if (!traceBreaks.count(b)) std::printf("only on the emulated bus: %s\n", b.c_str());
    for (const std::string& b : traceBreaks)
      if (!logBreaks.count(b)) std::printf("only on the virtual card: %s\n", b.c_str());
    return 1;
  }
  std::vector<std::int64_t> unwaited;
  for (std::size_t k = 1; k < log.size(); ++k)
    if (trace[k].waitNs == 0)
      unwaited.push_back(static_cast<std::int64_t>(log[k].waitNs - log[k - 1].waitNs) - static_cast<std::int64_t>(cost));
  if (unwaited.empty()) return 0;
  std::nth_element(unwaited.begin(), unwaited.begin() + static_cast<long>(unwaited.size() / 2), unwaited.end());
  const double overhead = static_cast<double>(unwaited[unwaited.size() / 2]);
  const std::uint64_t span = log.back().waitNs - log.front().waitNs;
  std::printf("accesses=%zu waits_us=%.0f span_us=%.0f cost_us=%.1f overhead_us=%.2f\n", log.size(), waits / 1e3,
              span / 1e3, cost / 1e3, overhead / 1e3);
  return 0;
}
