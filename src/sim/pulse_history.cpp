#include "sim/pulse_history.h"

#include <algorithm>

namespace vk::sim {

bool PulseHistory::Judge(const PulseRules& rules, std::uint32_t address, std::uint16_t data, std::uint64_t lengthNs,
                         std::uint64_t slackNs) {
  if (initial_ == 0 || address != address_ || data != data_) {
    address_ = address;
    data_ = data;
    initial_ = 0;
  }
  const bool verified = verified_;
  verified_ = false;
  if (rules.initial.Holds(lengthNs, slackNs) || rules.alternative.Holds(lengthNs, slackNs)) {
    ++initial_;
    return rules.initialLimit == 0 || initial_ <= rules.initialLimit;
  }
  // The over-programming pulse: a verified location, at most the factor's
  // length with the 5 % of every pulse, and no shorter than an initial one.
  const std::uint64_t longest = std::uint64_t{rules.overprogramFactor} * initial_ * ratings::kMs;
  const std::uint64_t shortest =
      rules.alternative.maxNs != 0 ? std::min(rules.initial.minNs, rules.alternative.minNs) : rules.initial.minNs;
  const bool overprogram =
      verified && initial_ > 0 && lengthNs >= shortest && lengthNs <= longest + longest / 20 + slackNs;
  initial_ = 0;  // the location is done: a further pulse starts anew
  return overprogram;
}

}  // namespace vk::sim
