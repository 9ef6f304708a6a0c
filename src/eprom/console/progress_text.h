#pragma once
// What the operation dialog shows beside a socket's bar while a pass runs:
// how far it is in percent and how long the rest will take at the pace so
// far ("37 % noch 0:12"). Nothing before the first step, when there is no
// pace yet.
#include <cstdint>
#include <string>

namespace vk {

// steps of total done after elapsedNs.
std::string ProgressText(int steps, int total, std::uint64_t elapsedNs);

}  // namespace vk
