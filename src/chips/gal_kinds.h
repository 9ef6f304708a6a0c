#pragma once
// The GAL kinds: one row each, looked up by every layer. A row says how the
// card reaches the device (power value, write-enable bit, row wiring), how
// its fuses are laid out (W columns of 64 array rows, then the UES and
// architecture rows; the A kinds order the architecture row differently) and
// what a JEDEC file declares for it. A new kind is a new row here (and, where
// the device behaves differently, its model in the virtual card).
#include <array>
#include <cstdint>
#include <optional>

#include "chips/chip_families.h"

namespace vk {

// How a row number reaches the chip (row_address.h).
enum class RowWiring : std::uint8_t { Gal16V8, Gal20V8 };

// Behind the array: the UES row and the architecture row.
inline constexpr int kGalArrayRows = 64;
inline constexpr int kGalUesFuses = 64;
inline constexpr int kGalArchitectureFuses = 82;

struct GalKind {
  const char* name;          // as the type editor lists it
  std::uint8_t pins;         // JEDEC QP; 20 or 24 pins in the GAL socket
  std::uint8_t columns;      // W, the fuses of each array row
  std::uint16_t fuses;       // JEDEC QF
  std::uint8_t accessValue;  // port base+5 while the device is accessed
  std::uint8_t writeEnable;  // bit T of the control byte
  RowWiring wiring;
  bool aLayout;  // architecture row of the A kinds
};

constexpr int FuseCountOfLayout(int columns) { return kGalArrayRows * columns + kGalUesFuses + kGalArchitectureFuses; }

// In the order of GAL.TYP's kind list: galKind 0, 1, 2, 3.
inline constexpr auto kGalKinds = std::to_array<GalKind>({
    {"GAL16V8", 20, 32, FuseCountOfLayout(32), 0x11, 0x40, RowWiring::Gal16V8, false},
    {"GAL16V8A", 20, 32, FuseCountOfLayout(32), 0x11, 0x40, RowWiring::Gal16V8, true},
    {"GAL20V8", 24, 40, FuseCountOfLayout(40), 0x2D, 0x20, RowWiring::Gal20V8, false},
    {"GAL20V8A", 24, 40, FuseCountOfLayout(40), 0x2D, 0x20, RowWiring::Gal20V8, true},
});

constexpr Package PackageOf(const GalKind& kind) { return kind.pins == 20 ? Package::Gal20 : Package::Gal24; }

// The row of galKind. A kind beyond the table (a damaged type record) is
// taken as the nearest one.
const GalKind& GalKindOf(int galKind);

// The first kind whose JEDEC counts these are (the A kinds share their
// base kind's), nullopt for counts of no kind.
std::optional<int> GalKindOfJedecCounts(std::uint32_t fuses, std::uint32_t pins);

}  // namespace vk
