#include "sim/chip_kind.h"

#include <array>
#include <cctype>

#include "chips/eprom_kinds.h"
#include "chips/gal_kinds.h"

namespace vk::sim {

namespace {

// A part of an EPROM kind, or the one part of a GAL kind.
constexpr ChipKind Part(const char* name, const EpromKind& kind, Vpp vpp, bool slowCells, ChipRatings ratings) {
  return {name, kind.package, kind.pins, Cells(kind), IsWide(kind), vpp, slowCells, ratings, kind.typeFile};
}
constexpr ChipKind Part(const GalKind& kind) {
  return {kind.name,  PackageOf(kind), PinFamily::Gal, kind.columns, false,
          Vpp::V12_5, false,           ratings::kGal,  kGalTypeFile};
}

constexpr const EpromKind& k2716 = EpromKindNamed("2716");
constexpr const EpromKind& k2732 = EpromKindNamed("2732");
constexpr const EpromKind& k2764 = EpromKindNamed("2764");
constexpr const EpromKind& k27128 = EpromKindNamed("27128");
constexpr const EpromKind& k27256 = EpromKindNamed("27256");
constexpr const EpromKind& k27512 = EpromKindNamed("27512");
constexpr const EpromKind& k27010 = EpromKindNamed("27010");
constexpr const EpromKind& k27020 = EpromKindNamed("27020");
constexpr const EpromKind& k271024 = EpromKindNamed("271024");

// The letter variants differ in their programming voltage, as the parts do;
// each part carries its datasheet ratings.
constexpr auto kEpromParts = std::to_array<ChipKind>({
    Part("2716", k2716, Vpp::V25, true, ratings::kSinglePulse25),
    Part("2732", k2732, Vpp::V25, true, ratings::kSinglePulse25),
    Part("2732A", k2732, Vpp::V21, true, ratings::kSinglePulse21),
    Part("2764", k2764, Vpp::V21, false, ratings::kIntelligent21),
    Part("2764A", k2764, Vpp::V12_5, false, ratings::kQuickOrIntelligent125),
    Part("27C64", k2764, Vpp::V12_5, false, ratings::kQuickOrIntelligent125),
    Part("27128", k27128, Vpp::V21, false, ratings::kIntelligent21),
    Part("27128A", k27128, Vpp::V12_5, false, ratings::kQuickOrIntelligent125),
    Part("27C128", k27128, Vpp::V12_5, false, ratings::kQuickOrIntelligent125),
    Part("27256", k27256, Vpp::V12_5, false, ratings::kQuickOrIntelligent125),
    Part("27C256", k27256, Vpp::V12_5, false, ratings::kQuickOrIntelligent125),
    Part("27512", k27512, Vpp::V12_5, false, ratings::kQuickOrIntelligent125),
    Part("27C512", k27512, Vpp::V12_5, false, ratings::kQuickOrIntelligent125),
    Part("27010", k27010, Vpp::V12_5, false, ratings::kQuickOnly125),
    Part("27C010", k27010, Vpp::V12_5, false, ratings::kQuickOnly125),
    Part("27020", k27020, Vpp::V12_5, false, ratings::kQuickOnly125),
    Part("27C020", k27020, Vpp::V12_5, false, ratings::kQuickOnly125),
    Part("271024", k271024, Vpp::V12_5, false, ratings::kQuickOnly125),
    Part("27C1024", k271024, Vpp::V12_5, false, ratings::kQuickOnly125),
});

// Every GAL kind is one part, after the EPROMs'.
constexpr auto kKinds = [] {
  std::array<ChipKind, kEpromParts.size() + kGalKinds.size()> kinds{};
  std::size_t i = 0;
  for (const ChipKind& part : kEpromParts) kinds[i++] = part;
  for (const GalKind& kind : kGalKinds) kinds[i++] = Part(kind);
  return kinds;
}();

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
