#pragma once
// The chips the virtual card can hold: the parts of each chip kind, with the
// kind's package, pin family and size from its row of the kind tables, and
// what the part itself brings: its programming voltage, how long its cells
// take to program and its ratings.
#include <cstdint>
#include <string>
#include <string_view>

#include "chips/chip_families.h"
#include "sim/chip_ratings.h"

namespace vk::sim {

// The package and pin family come from the chip kinds' tables.
using vk::Package;
using vk::PinFamily;

// Programming voltage codes as the card's power port switches them.
enum class Vpp : std::uint8_t { V12_5 = 0, V21 = 2, V25 = 3 };

struct ChipKind {
  const char* name;  // as written in the configuration
  Package package;
  PinFamily family;
  std::uint32_t cells;     // bytes, words (271024) or the GAL kind's columns W (32/40)
  bool wide;               // 16-bit data
  Vpp vpp;                 // the only voltage at which its cells take data
  bool slowCells;          // NMOS parts made for a single 50 ms pulse
  ChipRatings ratings;     // what its pins tolerate while it is programmed
  std::uint16_t typeFile;  // its kind's family, which says the adapters it sits on
};

// The kind of that name (case-insensitive), or nullptr.
const ChipKind* FindChipKind(std::string_view name);

// The chip an adapter holds when the configuration names none.
const ChipKind& DefaultEpromKind();  // 27C256
const ChipKind& DefaultWideKind();   // 27C1024
const ChipKind& DefaultGalKind();    // GAL16V8

inline bool IsGal(const ChipKind& kind) { return kind.family == PinFamily::Gal; }

// The names of all kinds, separated by ", " (for messages and documentation).
std::string ChipKindNames();

}  // namespace vk::sim
