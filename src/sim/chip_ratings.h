#pragma once
// What a chip kind tolerates at its pins while it is programmed, from the
// makers' datasheets: the highest programming voltage its VPP pin is rated
// for, whether the 6 V programming supply is within its ratings, and the
// pulses of its programming algorithms (a GAL's write and erase strobes).
#include <cstdint>

namespace vk::sim {

// The lengths one pulse may have.
struct PulseWindow {
  std::uint64_t minNs = 0, maxNs = 0;  // maxNs 0: no such pulse
  // slackNs: what a measurement may add to the length (see ElectricalLog).
  bool Holds(std::uint64_t ns, std::uint64_t slackNs = 0) const {
    return maxNs != 0 && ns >= minNs && ns <= maxNs + slackNs;
  }
};

// The pulses of the algorithms a datasheet gives for a kind: each initial
// pulse within one of two windows, at most initialLimit of them at one
// location (0: no limit), and after them, once the location reads back
// programmed, one over-programming pulse of at most overprogramFactor x the
// initial pulses it got x 1 ms (0: the algorithms have none).
struct PulseRules {
  PulseWindow initial, alternative;
  std::uint8_t initialLimit = 0;
  std::uint8_t overprogramFactor = 0;
};

struct ChipRatings {
  std::uint8_t maxVppCode;  // power port code of the highest rated voltage (0 12.5 V, 1 GAL edit, 2 21 V, 3 25 V)
  bool vcc6;                // the 6 V programming supply is allowed
  PulseRules pulses;
};

namespace ratings {

inline constexpr std::uint64_t kUs = 1000;
inline constexpr std::uint64_t kMs = 1000 * kUs;

// Within 5 % of the nominal length.
constexpr PulseWindow Nominal(std::uint64_t ns) { return {ns - ns / 20, ns + ns / 20}; }
inline constexpr PulseWindow kFiftyMs{45 * kMs, 55 * kMs};  // the single pulse, within 10 %

// Single-pulse NMOS parts: one 50 ms pulse, at 5 V supply only.
inline constexpr ChipRatings kSinglePulse25{3, false, {kFiftyMs, {}, 1, 0}};
inline constexpr ChipRatings kSinglePulse21{2, false, {kFiftyMs, {}, 1, 0}};
// 21 V NMOS parts: the 50 ms pulse, or the intelligent algorithm's 1 ms
// pulses (at most 15) with an over-programming pulse of 4 x the pulses
// needed x 1 ms, the latter at 6 V supply.
inline constexpr ChipRatings kIntelligent21{2, true, {kFiftyMs, Nominal(kMs), 15, 4}};
// 12.5 V parts with the quick algorithm's 0.1 ms pulses and the intelligent
// algorithm's 1 ms pulses and its over-programming pulse of 3 x the pulses
// needed x 1 ms.
inline constexpr ChipRatings kQuickOrIntelligent125{0, true, {Nominal(100 * kUs), Nominal(kMs), 0, 3}};
// 12.5 V parts programmed with 0.1 ms pulses only.
inline constexpr ChipRatings kQuickOnly125{0, true, {Nominal(100 * kUs), {}, 0, 0}};
// GALs: the fixed 10 ms write and erase strobes, within 9.5 to 100 ms, at the
// edit voltage (code 1 of the power port).
inline constexpr ChipRatings kGal{1, false, {{9'500 * kUs, 100 * kMs}, {}, 0, 0}};

}  // namespace ratings

// The voltage of a power port code in tenths of a volt; codes rise with it.
inline int VppDecivolts(std::uint8_t code) {
  constexpr int kLevels[4] = {125, 165, 210, 250};
  return kLevels[code & 0x03];
}

}  // namespace vk::sim
