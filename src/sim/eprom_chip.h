#pragma once
// One EPROM: its cells, the charge each cell has taken from programming pulses
// and the faults it was given. The chip knows nothing of ports; the adapter
// decides from the pins when it is read and when a pulse reaches it.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "sim/chip_kind.h"

namespace vk::sim {

// Faults of one EPROM; addresses are chip addresses (words on the 271024).
struct EpromFaults {
  struct NotErased {
    std::uint32_t address;
    std::uint16_t value;
  };
  struct NeedsPulses {
    std::uint32_t address;
    unsigned pulses;
  };
  struct StuckBit {
    int bit;
    bool value;
  };
  std::vector<NotErased> notErased;  // the cell holds value (AND-ed in) from the start
  std::vector<std::uint32_t> neverPrograms;
  std::vector<NeedsPulses> needsPulses;  // takes its value at the k-th pulse, whatever their length
  std::vector<std::uint32_t> unstable;   // every second read shows one bit flipped
  std::vector<StuckBit> stuckBits;       // a data output that always reads the same level
  bool empty() const {
    return notErased.empty() && neverPrograms.empty() && needsPulses.empty() && unstable.empty() && stuckBits.empty();
  }
};

class EpromChip {
 public:
  // seed makes the cells' programming times repeatable (and differ per socket).
  EpromChip(const ChipKind& kind, std::uint32_t seed);

  const ChipKind& kind() const { return kind_; }
  std::uint32_t cells() const { return static_cast<std::uint32_t>(cells_.size()); }
  std::uint16_t erasedValue() const { return kind_.wide ? 0xFFFF : 0xFF; }

  // The stored value, without read faults.
  std::uint16_t Cell(std::uint32_t address) const { return cells_[address]; }
  // Puts a value in a cell directly (preloading; marks the chip changed).
  void SetCell(std::uint32_t address, std::uint16_t value);
  // Every cell erased, charges cleared (as under the UV lamp).
  void Erase();

  void ApplyFaults(const EpromFaults& faults);

  // What the outputs show for address: the cell through the read faults.
  std::uint16_t Output(std::uint32_t address) {
    if (!readFaults_) return cells_[address];
    return FaultyOutput(address, true);
  }
  // The same outputs once more, without starting a new read (the high byte of
  // the word whose low byte was just read).
  std::uint16_t Repeat(std::uint32_t address) {
    if (!readFaults_) return cells_[address];
    return FaultyOutput(address, false);
  }

  // A programming pulse of durationNs with data on the inputs has ended.
  void Pulse(std::uint32_t address, std::uint16_t data, std::uint64_t durationNs);

  // The cumulative pulse time a cell needs before it takes its data.
  std::uint64_t NeededNs(std::uint32_t address) const;

  // Counters for tests: pulses that reached the chip, their total time, the
  // time that reached one cell.
  std::uint64_t pulseCount() const { return pulseCount_; }
  std::uint64_t pulseTimeNs() const { return pulseTimeNs_; }
  std::uint64_t CellPulseNs(std::uint32_t address) const;

  // Changed since the contents were last loaded or saved.
  bool dirty() const { return dirty_; }
  void MarkSaved() { dirty_ = false; }

 private:
  std::uint16_t FaultyOutput(std::uint32_t address, bool newRead);

  const ChipKind& kind_;
  std::uint32_t seed_;
  std::vector<std::uint16_t> cells_;
  std::vector<std::uint32_t> chargeUs_;  // allocated with the first pulse
  std::set<std::uint32_t> neverPrograms_;
  std::map<std::uint32_t, std::pair<unsigned, unsigned>> needsPulses_;  // needed, received
  std::map<std::uint32_t, bool> unstable_;                              // last read flipped
  std::uint16_t stuckMask_ = 0;
  std::uint16_t stuckValue_ = 0;
  bool readFaults_ = false;
  std::uint64_t pulseCount_ = 0;
  std::uint64_t pulseTimeNs_ = 0;
  bool dirty_ = false;
};

}  // namespace vk::sim
