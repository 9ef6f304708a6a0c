#include "sim/eprom_chip.h"

#include <algorithm>

namespace vk::sim {

namespace {

// A well-mixed 32-bit hash (so neighbouring cells get unrelated times).
std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

}  // namespace

EpromChip::EpromChip(const ChipKind& kind, std::uint32_t seed)
    : kind_(kind), seed_(Mix(seed * 0x9E3779B9u + 1)), cells_(kind.cells, kind.wide ? 0xFFFF : 0xFF) {}

void EpromChip::SetCell(std::uint32_t address, std::uint16_t value) {
  cells_[address] = value & erasedValue();
  dirty_ = true;
}

void EpromChip::Erase() {
  std::fill(cells_.begin(), cells_.end(), erasedValue());
  chargeUs_.clear();
  for (auto& [address, counts] : needsPulses_) counts.second = 0;
  dirty_ = true;
}

void EpromChip::ApplyFaults(const EpromFaults& faults) {
  for (const auto& f : faults.notErased) cells_[f.address] &= f.value;
  for (std::uint32_t a : faults.neverPrograms) neverPrograms_.insert(a);
  for (const auto& f : faults.needsPulses) needsPulses_[f.address] = {f.pulses, 0};
  // The first read shows the true value.
  for (std::uint32_t a : faults.unstable) unstable_[a] = true;
  for (const auto& f : faults.stuckBits) {
    stuckMask_ |= static_cast<std::uint16_t>(1u << f.bit);
    if (f.value) stuckValue_ |= static_cast<std::uint16_t>(1u << f.bit);
  }
  readFaults_ = !unstable_.empty() || stuckMask_ != 0;
}

std::uint16_t EpromChip::FaultyOutput(std::uint32_t address, bool newRead) {
  std::uint16_t value = cells_[address];
  if (auto it = unstable_.find(address); it != unstable_.end()) {
    if (newRead) it->second = !it->second;
    // The flipped bit is a property of the cell, so repeated runs agree.
    if (it->second) value ^= static_cast<std::uint16_t>(1u << (Mix(seed_ ^ address) % (kind_.wide ? 16 : 8)));
  }
  return static_cast<std::uint16_t>((value & ~stuckMask_) | stuckValue_);
}

std::uint64_t EpromChip::NeededNs(std::uint32_t address) const {
  const std::uint32_t h = Mix(seed_ ^ (address * 0x2C1B3C6Du));
  const std::uint64_t fraction = h & 0xFFFF;  // position inside the band
  const unsigned band = (h >> 16) % 100;
  if (kind_.slowCells) return 10'000'000 + fraction * 30'000'000 / 0x10000;  // 10 .. 40 ms: one 50 ms pulse suffices
  // Quick parts: most cells within 0.1 ms, some need a few short pulses, a
  // very few more than 1 ms.
  if (band < 85) return 20'000 + fraction * 80'000 / 0x10000;
  if (band < 98) return 100'000 + fraction * 200'000 / 0x10000;
  return 300'000 + fraction * 1'200'000 / 0x10000;
}

std::uint64_t EpromChip::CellPulseNs(std::uint32_t address) const {
  return chargeUs_.empty() ? 0 : std::uint64_t{chargeUs_[address]} * 1000;
}

void EpromChip::Pulse(std::uint32_t address, std::uint16_t data, std::uint64_t durationNs) {
  ++pulseCount_;
  pulseTimeNs_ += durationNs;
  if (neverPrograms_.count(address)) return;
  bool takes = false;
  if (auto it = needsPulses_.find(address); it != needsPulses_.end()) {
    takes = ++it->second.second >= it->second.first;
  } else {
    if (chargeUs_.empty()) chargeUs_.assign(cells_.size(), 0);
    const std::uint64_t charge = std::min<std::uint64_t>(chargeUs_[address] + durationNs / 1000, 0xFFFFFFFFu);
    chargeUs_[address] = static_cast<std::uint32_t>(charge);
    takes = charge * 1000 >= NeededNs(address);
  }
  if (!takes) return;
  // Programming only ever clears bits.
  const std::uint16_t value = cells_[address] & data;
  if (value != cells_[address]) {
    cells_[address] = value;
    dirty_ = true;
  }
}

}  // namespace vk::sim
