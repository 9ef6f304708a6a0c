#pragma once
// The EPROM kinds: one row each, looked up by every layer. The type files
// name a kind by its family's file and its number there; the card is driven
// with its geometry; the virtual card wires and powers its package and lets
// it react by its pin family. A new kind is a new row here (and, where its
// chips behave differently, their model in the virtual card).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "chips/chip_families.h"
#include "chips/chip_geometry.h"

namespace vk {

struct EpromKind {
  const char* name;        // as the type editor lists it
  std::uint16_t typeFile;  // kEpromTypeFile or kWideTypeFile
  std::uint16_t chipKind;  // its number in that file's kind list, 0, 1, ...
  ChipGeometry geometry;
  Package package;
  PinFamily pins;
};

// In the order of the type files' kind lists, the 8-bit file first.
inline constexpr auto kEpromKinds = std::to_array<EpromKind>({
    {"2716", kEpromTypeFile, 0, {0x00, 0x007FF, 0x10, 0x10, 0x00, 0x00, 1}, Package::Dip24, PinFamily::Nmos2716},
    {"2732", kEpromTypeFile, 1, {0x01, 0x00FFF, 0x10, 0x14, 0x00, 0x00, 4}, Package::Dip24, PinFamily::OeVpp},
    {"2764", kEpromTypeFile, 2, {0x02, 0x01FFF, 0x20, 0x28, 0xC0, 0x00, 2}, Package::Dip28, PinFamily::PgmPin28},
    {"27128", kEpromTypeFile, 3, {0x03, 0x03FFF, 0x20, 0x28, 0xC0, 0x00, 2}, Package::Dip28, PinFamily::PgmPin28},
    {"27256", kEpromTypeFile, 4, {0x04, 0x07FFF, 0x20, 0x28, 0x80, 0x00, 3}, Package::Dip28, PinFamily::CeProgram},
    {"27512", kEpromTypeFile, 5, {0x05, 0x0FFFF, 0x20, 0x24, 0x00, 0x00, 4}, Package::Dip28, PinFamily::OeVpp},
    {"27010", kEpromTypeFile, 6, {0x06, 0x1FFFF, 0x40, 0x4C, 0x00, 0x04, 5}, Package::Dip32, PinFamily::PgmPin32},
    {"27020", kEpromTypeFile, 7, {0x0C, 0x3FFFF, 0x40, 0x4C, 0x00, 0x04, 5}, Package::Dip32, PinFamily::PgmPin32},
    {"271024", kWideTypeFile, 0, {0x07, 0x0FFFF, 0x40, 0x4C, 0x00, 0x02, 6}, Package::Dip40, PinFamily::PgmPin32},
});

// Data bits per location: a kind of the 16-bit file holds words.
constexpr bool IsWide(const EpromKind& kind) { return kind.typeFile == kWideTypeFile; }
// Locations (bytes or words).
constexpr std::uint32_t Cells(const EpromKind& kind) { return kind.geometry.lastAddress + 1; }

// The kind of that name; a name no row has stops the compilation where it is
// looked up as a constant.
constexpr const EpromKind& EpromKindNamed(std::string_view name) {
  for (const EpromKind& kind : kEpromKinds)
    if (name == kind.name) return kind;
  throw "no EPROM kind of that name";
}

// The kind a type record names, nullptr when its file has no such kind.
const EpromKind* FindEpromKind(std::uint16_t typeFile, std::uint16_t chipKind);

}  // namespace vk
