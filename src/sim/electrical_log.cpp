#include "sim/electrical_log.h"

#include <algorithm>
#include <cstdio>

namespace vk::sim {

std::string_view RuleName(Rule rule) {
  switch (rule) {
    case Rule::SupplyOrder: return "supply-order";
    case Rule::DisabledSocket: return "disabled-socket";
    case Rule::VppPin: return "vpp-pin";
    case Rule::VppLevel: return "vpp-level";
    case Rule::VccLevel: return "vcc-level";
    case Rule::Contention: return "contention";
    case Rule::UnstableInput: return "unstable-input";
    case Rule::SetupHold: return "setup-hold";
    case Rule::PulseLength: return "pulse-length";
  }
  return "?";
}

void ElectricalLog::Record(Rule rule, int socket, std::uint32_t location, std::uint64_t pulseNs, bool accepted) {
  if (socket < 1 || socket > kSockets || location >= kLocations) return;
  const std::size_t slot = Slot(socket, rule, accepted);
  std::vector<std::uint64_t>& seen = seen_[slot];
  if (seen.empty()) seen.assign(kLocations / 64, 0);
  std::uint64_t& word = seen[location / 64];
  const std::uint64_t bit = std::uint64_t{1} << (location % 64);
  if (word & bit) return;
  word |= bit;
  const Violation v{rule, socket, location, port_, value_, pulseNs, accepted};
  if (places_[slot]++ < kKeptPerRule) kept_.push_back(v);
  ++total_;
  latest_ = v;
  if (!accepted) ++reported_, latestReported_ = v;
  pending_[pendingEnd_++ % kPendingLines] = v;
}

void ElectricalLog::StartOver() {
  for (std::vector<std::uint64_t>& seen : seen_) seen.clear();
  places_.fill(0);
  kept_.clear();
}

std::size_t FormatViolation(const Violation& v, char* line) {
  const std::string_view name = RuleName(v.rule);
  int n = std::snprintf(line, ElectricalLog::kLineMax, "violation %.*s socket%d at 0x%05X by out 0x%03X 0x%02X",
                        static_cast<int>(name.size()), name.data(), v.socket, v.location, v.port, v.value);
  if (v.rule == Rule::PulseLength && n > 0 && static_cast<std::size_t>(n) < ElectricalLog::kLineMax)
    n += std::snprintf(line + n, ElectricalLog::kLineMax - static_cast<std::size_t>(n), " %llu us",
                       static_cast<unsigned long long>(v.pulseNs / 1000));
  if (v.accepted && n > 0 && static_cast<std::size_t>(n) < ElectricalLog::kLineMax)
    n += std::snprintf(line + n, ElectricalLog::kLineMax - static_cast<std::size_t>(n), " accepted");
  return n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), ElectricalLog::kLineMax - 1);
}

std::size_t ElectricalLog::TakeLine(char* line) {
  // Both counters run on without wrapping to the ring size; if the reader fell more than one ring
  // behind, it skips to the oldest entry not yet overwritten.
  if (pendingEnd_ - taken_ > kPendingLines) taken_ = pendingEnd_ - kPendingLines;
  if (taken_ == pendingEnd_) return 0;
  return FormatViolation(pending_[taken_++ % kPendingLines], line);
}

}  // namespace vk::sim
