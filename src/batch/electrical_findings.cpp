#include "batch/electrical_findings.h"

#include <map>
#include <tuple>
#include <utility>

#include "batch/batch_main.h"
#include "platform/port_bus.h"

namespace vk::batch {

std::vector<ElectricalFinding> ElectricalFindings(const sim::ElectricalLog& log) {
  // The first break kept of each socket, rule and acceptance stands for them all.
  std::map<std::tuple<int, int, bool>, ElectricalFinding> bySocketAndRule;
  for (const sim::Violation& v : log.kept()) {
    auto [it, fresh] = bySocketAndRule.try_emplace({v.socket, static_cast<int>(v.rule), v.accepted});
    if (!fresh) continue;
    ElectricalFinding& f = it->second;
    f.socket = v.socket;
    f.rule = sim::RuleName(v.rule);
    f.accepted = v.accepted;
    f.places = log.places(v.socket, v.rule, v.accepted);
    f.location = v.location;
    f.access = platform::FormatPortEvent({platform::PortEvent::Kind::Out, v.port, v.value});
  }
  std::vector<ElectricalFinding> findings;
  for (auto& [key, f] : bySocketAndRule) findings.push_back(std::move(f));
  return findings;
}

void FailOnBrokenRules(JobResult& result) {
  if (!AnyReportedBreak(result.electrical) || result.interrupted) return;
  for (SocketResult& socket : result.sockets) {
    for (const ElectricalFinding& f : result.electrical) {
      if (f.accepted || f.socket != socket.socket || !socket.passed) continue;
      socket.passed = false;
      socket.message = "electrical rule " + f.rule + " broken: the result cannot be trusted";
      socket.contents.reset();
    }
  }
  result.contents.reset();
  if (result.exitCode == kExitPassed) result.exitCode = kExitChipFailed;
}

}  // namespace vk::batch
