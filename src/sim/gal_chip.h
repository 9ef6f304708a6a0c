#pragma once
// One GAL in edit mode: its rows (the AND-array columns, the UES row and the
// architecture row), the serial shift register, and the strobe that loads a
// row into the register, writes the register into a row, or (row 63) erases
// the whole chip. Erased cells read 1; a write only clears cells.
#include <array>
#include <cstdint>
#include <vector>

#include "sim/chip_kind.h"

namespace vk::sim {

class GalChip {
 public:
  static constexpr int kArchitectureRow = 60;
  static constexpr int kEraseRow = 63;
  // A write or erase strobe shorter than this does nothing.
  static constexpr std::uint64_t kMinStrobeNs = 5'000'000;

  explicit GalChip(const ChipKind& kind);

  const ChipKind& kind() const { return kind_; }
  int columns() const { return static_cast<int>(kind_.cells); }  // W: 32 or 40
  // Rows that hold cells: 0 .. W (array and UES) and the architecture row.
  bool HasRow(int row) const { return (row >= 0 && row <= columns()) || row == kArchitectureRow; }
  static int RowLength(int row) { return row == kArchitectureRow ? 82 : 64; }

  std::uint8_t Bit(int row, int i) const { return bits_[Offset(row) + static_cast<std::size_t>(i)]; }
  void SetBit(int row, int i, std::uint8_t value);  // preloading; marks the chip changed
  void Erase();

  // The pins in edit mode, given after every change of the card's latches.
  struct Pins {
    bool edit = false;  // supply and edit voltage on
    int row = 0;
    bool data = false;         // SDIN
    bool clock = false;        // SCLK, shifts on the rising edge
    bool strobe = false;       // STB active (low)
    bool writeEnable = false;  // P/V
  };
  void Drive(const Pins& pins);
  // SDOUT: the register's first bit, in edit mode only.
  bool DataOut() const { return edit_ && reg_[0]; }

  // Counters for tests.
  unsigned rowWrites() const { return rowWrites_; }
  unsigned erases() const { return erases_; }

  bool dirty() const { return dirty_; }
  void MarkSaved() { dirty_ = false; }

 private:
  std::size_t Offset(int row) const {
    return row == kArchitectureRow ? static_cast<std::size_t>(columns() + 1) * 64 : static_cast<std::size_t>(row) * 64;
  }
  void EndStrobe();

  const ChipKind& kind_;
  std::vector<std::uint8_t> bits_;
  std::array<std::uint8_t, 82> reg_{};
  Pins last_;
  bool edit_ = false;
  bool writeStrobe_ = false;  // the running strobe began with P/V high
  int strobeRow_ = 0;
  std::uint64_t strobeStartNs_ = 0;
  unsigned rowWrites_ = 0;
  unsigned erases_ = 0;
  bool dirty_ = false;
};

}  // namespace vk::sim
