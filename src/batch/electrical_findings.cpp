#include "batch/electrical_findings.h"

#include <map>
#include <utility>

#include "platform/port_bus.h"

namespace vk::batch {

std::vector<ElectricalFinding> ElectricalFindings(const std::vector<sim::Violation>& breaks) {
  std::map<std::pair<int, int>, ElectricalFinding> bySocketAndRule;
  for (const sim::Violation& v : breaks) {
    ElectricalFinding& f = bySocketAndRule[{v.socket, static_cast<int>(v.rule)}];
    if (f.places++ > 0) continue;
    f.socket = v.socket;
    f.rule = sim::RuleName(v.rule);
    f.location = v.location;
    f.access = platform::FormatPortEvent({platform::PortEvent::Kind::Out, v.port, v.value});
  }
  std::vector<ElectricalFinding> findings;
  for (auto& [key, f] : bySocketAndRule) findings.push_back(std::move(f));
  return findings;
}

}  // namespace vk::batch
