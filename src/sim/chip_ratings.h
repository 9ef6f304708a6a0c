#pragma once
// What a chip kind tolerates at its pins while it is programmed, from the
// makers' datasheets: the highest programming voltage its VPP pin is rated
// for, whether the 6 V programming supply is within its ratings, and the
// range a programming pulse (a GAL's write or erase strobe) must lie in.
#include <cstdint>

namespace vk::sim {

struct ChipRatings {
  std::uint8_t maxVppCode;  // power port code of the highest rated voltage (0 12.5 V, 1 GAL edit, 2 21 V, 3 25 V)
  bool vcc6;                // the 6 V programming supply is allowed
  std::uint64_t minPulseNs;
  std::uint64_t maxPulseNs;
};

namespace ratings {

inline constexpr std::uint64_t kUs = 1000;
inline constexpr std::uint64_t kMs = 1000 * kUs;

// Single-pulse NMOS parts: one 50 ms pulse, 45 to 55 ms, at 5 V supply only.
inline constexpr ChipRatings kSinglePulse25{3, false, 45 * kMs, 55 * kMs};
inline constexpr ChipRatings kSinglePulse21{2, false, 45 * kMs, 55 * kMs};
// 21 V NMOS parts: the 50 ms pulse, or the intelligent algorithm's 1 ms
// pulses (0.95 ms at least) and its over-programming pulse of up to 3 x 25 ms
// plus tolerance (78.75 ms), the latter at 6 V supply.
inline constexpr ChipRatings kIntelligent21{2, true, 950 * kUs, 78'750 * kUs};
// 12.5 V parts: the quick algorithm's 0.1 ms pulses (95 us at least) up to
// the intelligent algorithm's longest over-programming pulse.
inline constexpr ChipRatings kQuick125{0, true, 95 * kUs, 78'750 * kUs};
// GALs: the fixed 10 ms write and erase strobes, within 9.5 to 100 ms, at the
// edit voltage (code 1 of the power port).
inline constexpr ChipRatings kGal{1, false, 9'500 * kUs, 100 * kMs};

}  // namespace ratings

// The voltage of a power port code in tenths of a volt; codes rise with it.
inline int VppDecivolts(std::uint8_t code) {
  constexpr int kLevels[4] = {125, 165, 210, 250};
  return kLevels[code & 0x03];
}

}  // namespace vk::sim
