#pragma once
// The programming pulses one location of a chip got, judged against its
// kind's algorithms (sim/chip_ratings.h) as each ends: an initial pulse
// must lie in one of the algorithm's windows, a longer one is an
// over-programming pulse and allowed once after the location read back
// programmed.
#include <cstdint>

#include "sim/chip_ratings.h"

namespace vk::sim {

class PulseHistory {
 public:
  // A pulse of lengthNs at address with data ended: whether it keeps the rules.
  // slackNs is what the measurement may have added to each length.
  bool Judge(const PulseRules& rules, std::uint32_t address, std::uint16_t data, std::uint64_t lengthNs,
             std::uint64_t slackNs = 0);
  // The chip's outputs are enabled at address while its cell holds cell.
  void ReadBack(std::uint32_t address, std::uint16_t cell) {
    if (initial_ > 0 && address == address_ && cell == data_) verified_ = true;
  }

 private:
  std::uint32_t address_ = 0;
  std::uint16_t data_ = 0;
  unsigned initial_ = 0;   // initial pulses at the location (0: none yet)
  bool verified_ = false;  // read back programmed since the last pulse
};

}  // namespace vk::sim
