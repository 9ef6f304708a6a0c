#pragma once
// The chips the virtual card can hold: their package, size, programming
// voltage, how long their cells take to program and their ratings.
#include <cstdint>
#include <string>
#include <string_view>

#include "sim/chip_ratings.h"

namespace vk::sim {

enum class Package : std::uint8_t {
  Dip24,  // 2716, 2732: supply on the 24-pin position
  Dip28,  // 2764 ... 27512
  Dip32,  // 27010, 27020
  Dip40,  // 271024 on the 16-bit adapter
  Gal20,  // GAL16V8(A)
  Gal24,  // GAL20V8(A)
};

// How an EPROM reacts to its control pins (pin functions of the family).
enum class PinFamily : std::uint8_t {
  Nmos2716,   // CE/PGM pulses high with OE high; VPP on pin 21
  OeVpp,      // 2732, 27512: VPP on OE, CE pulses low
  PgmPin28,   // 2764, 27128: separate PGM pin (pin 27), VPP on pin 1
  CeProgram,  // 27256: CE pulses low, VPP on pin 1, verify with OE low
  PgmPin32,   // 27010, 27020, 271024: separate PGM pin, VPP on pin 1
  Gal,
};

// Programming voltage codes as the card's power port switches them.
enum class Vpp : std::uint8_t { V12_5 = 0, V21 = 2, V25 = 3 };

struct ChipKind {
  const char* name;  // as written in the configuration
  Package package;
  PinFamily family;
  std::uint32_t cells;  // bytes, words (271024) or GAL rows W (32/40)
  bool wide;            // 16-bit data
  Vpp vpp;              // the only voltage at which its cells take data
  bool slowCells;       // NMOS parts made for a single 50 ms pulse
  ChipRatings ratings;  // what its pins tolerate while it is programmed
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
