/*
 * Holds the fixed table of chips the virtual card can simulate and answers lookups by name.
 * FindChipKind walks the table from the top, comparing with SameName, and hands out a pointer into
 * the table. The three default functions go through the same lookup, so their data comes from the
 * table as well. The table is constant and lives as long as the program, so callers may keep these
 * pointers and must not free them.
 */
#include "sim/chip_kind.h"

#include <array>
#include <cctype>

namespace vk::sim {

namespace {

// The letter variants differ in their programming voltage, as the parts do;
// each kind carries its datasheet ratings.
constexpr std::array<ChipKind, 23> kKinds = {{
    {"2716", Package::Dip24, PinFamily::Nmos2716, 0x800, false, Vpp::V25, true, ratings::kSinglePulse25},
    {"2732", Package::Dip24, PinFamily::OeVpp, 0x1000, false, Vpp::V25, true, ratings::kSinglePulse25},
    {"2732A", Package::Dip24, PinFamily::OeVpp, 0x1000, false, Vpp::V21, true, ratings::kSinglePulse21},
    {"2764", Package::Dip28, PinFamily::PgmPin28, 0x2000, false, Vpp::V21, false, ratings::kIntelligent21},
    {"2764A", Package::Dip28, PinFamily::PgmPin28, 0x2000, false, Vpp::V12_5, false, ratings::kQuick125},
    {"27C64", Package::Dip28, PinFamily::PgmPin28, 0x2000, false, Vpp::V12_5, false, ratings::kQuick125},
    {"27128", Package::Dip28, PinFamily::PgmPin28, 0x4000, false, Vpp::V21, false, ratings::kIntelligent21},
    {"27128A", Package::Dip28, PinFamily::PgmPin28, 0x4000, false, Vpp::V12_5, false, ratings::kQuick125},
    {"27C128", Package::Dip28, PinFamily::PgmPin28, 0x4000, false, Vpp::V12_5, false, ratings::kQuick125},
    {"27256", Package::Dip28, PinFamily::CeProgram, 0x8000, false, Vpp::V12_5, false, ratings::kQuick125},
    {"27C256", Package::Dip28, PinFamily::CeProgram, 0x8000, false, Vpp::V12_5, false, ratings::kQuick125},
    {"27512", Package::Dip28, PinFamily::OeVpp, 0x10000, false, Vpp::V12_5, false, ratings::kQuick125},
    {"27C512", Package::Dip28, PinFamily::OeVpp, 0x10000, false, Vpp::V12_5, false, ratings::kQuick125},
    {"27010", Package::Dip32, PinFamily::PgmPin32, 0x20000, false, Vpp::V12_5, false, ratings::kQuick125},
    {"27C010", Package::Dip32, PinFamily::PgmPin32, 0x20000, false, Vpp::V12_5, false, ratings::kQuick125},
    {"27020", Package::Dip32, PinFamily::PgmPin32, 0x40000, false, Vpp::V12_5, false, ratings::kQuick125},
    {"27C020", Package::Dip32, PinFamily::PgmPin32, 0x40000, false, Vpp::V12_5, false, ratings::kQuick125},
    {"271024", Package::Dip40, PinFamily::PgmPin32, 0x10000, true, Vpp::V12_5, false, ratings::kQuick125},
    {"27C1024", Package::Dip40, PinFamily::PgmPin32, 0x10000, true, Vpp::V12_5, false, ratings::kQuick125},
    {"GAL16V8", Package::Gal20, PinFamily::Gal, 32, false, Vpp::V12_5, false, ratings::kGal},
    {"GAL16V8A", Package::Gal20, PinFamily::Gal, 32, false, Vpp::V12_5, false, ratings::kGal},
    {"GAL20V8", Package::Gal24, PinFamily::Gal, 40, false, Vpp::V12_5, false, ratings::kGal},
    {"GAL20V8A", Package::Gal24, PinFamily::Gal, 40, false, Vpp::V12_5, false, ratings::kGal},
}};

bool SameName(std::string_view a, const char* b) {
  std::size_t i = 0;
  // Stops at the end of the shorter name. The casts matter because std::toupper is undefined for
  // negative char values other than EOF.
  for (; i < a.size() && b[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  // Both names must end together, or a prefix would match: "2764" against "2764A" stops at i = 4,
  // where b still holds 'A', so the result is false.
  return i == a.size() && b[i] == '\0';
}

}  // namespace

const ChipKind* FindChipKind(std::string_view name) {
  // Iterates by reference, since the returned address must be that of the table entry and not of a
  // loop copy.
  for (const ChipKind& kind : kKinds)
    if (SameName(name, kind.name)) return &kind;
  return nullptr;
}

// These three names must stay in kKinds, because the pointer found is dereferenced without a null
// check.
const ChipKind& DefaultEpromKind() { return *FindChipKind("27C256"); }
const ChipKind& DefaultWideKind() { return *FindChipKind("27C1024"); }
const ChipKind& DefaultGalKind() { return *FindChipKind("GAL16V8"); }

std::string ChipKindNames() {
  std::string names;
  for (const ChipKind& kind : kKinds) {
    if (!names.empty()) names += ", ";
    names += kind.name;
  }
  return names;
}

}  // namespace vk::sim
