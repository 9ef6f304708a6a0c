#include "emulated_bus/virtual_card_trace.h"

#include <cstdlib>
#include <fstream>

namespace vk::emulated_bus {

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

constexpr std::uint64_t kWaitUnitNs = 100'000;

}  // namespace

std::string WithoutPulseLength(const std::string& line) {
  if (line.size() > 3 && line.compare(line.size() - 3, 3, " us") == 0) {
    const std::size_t space = line.rfind(' ', line.size() - 4);
    if (space != std::string::npos) return line.substr(0, space);
  }
  return line;
}

bool ReadVirtualCardTrace(const std::string& path, VirtualCardTrace& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  std::uint64_t pending = 0;
  while (std::getline(in, line)) {
    if (StartsWith(line, "wait ")) {
      pending += std::strtoull(line.c_str() + 5, nullptr, 10) * kWaitUnitNs;
    } else if (StartsWith(line, "out ") || StartsWith(line, "in ")) {
      out.accesses.push_back({line, pending});
      pending = 0;
    } else if (StartsWith(line, "violation ")) {
      out.breaks.insert(WithoutPulseLength(line));
    }
  }
  return true;
}

}  // namespace vk::emulated_bus
