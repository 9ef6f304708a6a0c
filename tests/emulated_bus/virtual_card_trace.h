#pragma once
// A trace the virtual card's job wrote (VELDRASKONIT_TRACE): its accesses,
// each with the waits the program prescribed before it, and its electrical
// breaks.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace vk::emulated_bus {

struct TracedAccess {
  std::string text;          // "out 0x284 0x48"
  std::uint64_t waitNs = 0;  // the "wait N" lines since the access before, N x 100 us
};

struct VirtualCardTrace {
  std::vector<TracedAccess> accesses;
  std::multiset<std::string> breaks;  // without a pulse's measured length
};

// False when the file cannot be read.
bool ReadVirtualCardTrace(const std::string& path, VirtualCardTrace& out);

// A break line without the measured length at the end of a pulse-length
// break ("... by out 0x284 0x48 1234 us"): the one part of a break that
// differs between two clocks.
std::string WithoutPulseLength(const std::string& line);

}  // namespace vk::emulated_bus
