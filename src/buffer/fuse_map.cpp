#include "buffer/fuse_map.h"

#include "chips/gal_kinds.h"

namespace vk {

namespace {
constexpr bool EveryKindFits() {
  for (const GalKind& kind : kGalKinds)
    if (kind.fuses > kFuseCount) return false;
  return true;
}
static_assert(EveryKindFits(), "a GAL kind has more fuses than the fuse map holds");
}  // namespace

FuseArray fuseMap{};
std::string uesText;

void ClearFuseMap() {
  fuseMap.fill(0);
  uesText.clear();
}

int GalColumns(int galKind) { return GalKindOf(galKind).columns; }

int GalConfigBase(int galKind) { return kGalArrayRows * GalColumns(galKind); }

std::string UesTextOf(const FuseArray& fuses, int galKind) {
  const int base = GalConfigBase(galKind) + 8;
  std::string text(8, '\0');
  for (int k = 0; k < 8; ++k) {
    unsigned value = 0;
    for (int bit = 0; bit < 8; ++bit) value = (value << 1) | (fuses[base + 8 * k + bit] != 0 ? 1u : 0u);
    text[k] = static_cast<char>(value);
  }
  return text;
}

void MakeUesText(int galKind) { uesText = UesTextOf(fuseMap, galKind); }

}  // namespace vk
