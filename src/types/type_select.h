#pragma once
// Finding a type by name, and what making a list entry the current chip type
// gives a front end.
#include <cstdint>
#include <optional>
#include <string>

#include "chips/chip_geometry.h"
#include "settings/chip_type.h"

namespace vk {

// Whether two type names are the same, letters a to z compared without case
// (nothing else is folded, a trailing blank counts).
bool SameTypeName(const std::string& a, const std::string& b);

// The first position 1 .. count whose name equals text, letters a to z
// compared without case (nothing else is folded, a trailing blank counts);
// 0 when there is none.
int FindTypeByName(const std::string& text);

// A list entry made current: its record, and outside GAL mode its kind's
// geometry, in GAL mode its GAL kind.
struct TypeSelection {
  int position = 0;
  ChipType record;
  bool gal = false;
  int galKind = 0;         // GAL mode: the record's chipKind
  ChipGeometry geometry;   // outside GAL mode
  // The poll step of a whole-chip run: a 32nd of the chip.
  std::uint16_t progressStep() const { return static_cast<std::uint16_t>((geometry.lastAddress + 1) / 32); }
};

// The record at position of the list loaded from type file typeFileNo, on an
// adapter in GAL mode or not. A position outside the list, a record whose
// kind is not in the list of its type file, or a GAL file outside GAL mode
// (and the other way round) gives none, so it never drives the card.
std::optional<TypeSelection> SelectionAt(int position, std::uint16_t typeFileNo, bool galMode);

// FindTypeByName, then SelectionAt.
std::optional<TypeSelection> SelectionByName(const std::string& name, std::uint16_t typeFileNo, bool galMode);

}  // namespace vk
