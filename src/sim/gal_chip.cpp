/*
 * Acts on edges: Drive compares each full set of pins with the previous one. A strobe that begins
 * with P/V low copies a row into reg_ at once, while a write or erase takes effect in EndStrobe,
 * when the strobe ends and its length is known. Leaving edit mode drops a running strobe and the
 * register, but not the cells.
 */
#include "sim/gal_chip.h"

#include <algorithm>

#include "platform/clock.h"

namespace vk::sim {

// The rows lie end to end, the architecture row last: with 32 columns, 33 rows of 64 fill 0 to
// 2111 and its 82 cells start at 2112.
GalChip::GalChip(const ChipKind& kind) : kind_(kind), bits_(static_cast<std::size_t>(kind.cells + 1) * 64 + 82, 1) {}

void GalChip::SetBit(int row, int i, std::uint8_t value) {
  bits_[Offset(row) + static_cast<std::size_t>(i)] = value ? 1 : 0;
  dirty_ = true;
}

void GalChip::Erase() {
  std::fill(bits_.begin(), bits_.end(), 1);
  dirty_ = true;
}

void GalChip::Drive(const Pins& pins) {
  if (!pins.edit) {
    // Leaving edit mode ends any strobe without effect and clears the register.
    edit_ = false;
    writeStrobe_ = false;
    reg_.fill(0);
    last_ = pins;
    return;
  }
  // On entry to edit mode the previous pins count as inactive, so a strobe already low at that
  // moment starts here.
  const Pins before = edit_ ? last_ : Pins{};
  edit_ = true;
  last_ = pins;
  if (pins.strobe && !before.strobe) {
    if (pins.writeEnable) {
      writeStrobe_ = true;
      strobeRow_ = pins.row;
      strobeStartNs_ = platform::ActiveClock().NowNs();
    } else if (HasRow(pins.row)) {
      const int n = RowLength(pins.row);
      std::copy_n(bits_.begin() + static_cast<std::ptrdiff_t>(Offset(pins.row)), n, reg_.begin());
    } else {
      reg_.fill(0);
    }
  } else if (!pins.strobe && before.strobe) {
    EndStrobe();
  }
  if (pins.clock && !before.clock && !pins.strobe) {
    const int n = RowLength(pins.row);
    std::copy(reg_.begin() + 1, reg_.begin() + n, reg_.begin());
    reg_[static_cast<std::size_t>(n - 1)] = pins.data ? 1 : 0;
  }
}

void GalChip::EndStrobe() {
  if (!writeStrobe_) return;
  writeStrobe_ = false;
  // last_ already holds the pins that ended the strobe: row and P/V must be back at, or still
  // have, their starting values, or nothing is written.
  if (!last_.writeEnable || last_.row != strobeRow_) return;
  if (platform::ActiveClock().NowNs() - strobeStartNs_ < kMinStrobeNs) return;
  if (strobeRow_ == kEraseRow) {
    ++erases_;
    Erase();
    return;
  }
  if (!HasRow(strobeRow_)) return;
  ++rowWrites_;
  const std::size_t offset = Offset(strobeRow_);
  for (int i = 0; i < RowLength(strobeRow_); ++i) {
    std::uint8_t& cell = bits_[offset + static_cast<std::size_t>(i)];
    const std::uint8_t value = cell & reg_[static_cast<std::size_t>(i)];
    if (value != cell) {
      cell = value;
      dirty_ = true;
    }
  }
}

}  // namespace vk::sim
