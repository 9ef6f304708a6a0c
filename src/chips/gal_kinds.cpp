#include "chips/gal_kinds.h"

namespace vk {

const GalKind& GalKindOf(int galKind) {
  if (galKind < 0) galKind = 0;
  if (galKind >= static_cast<int>(kGalKinds.size())) galKind = static_cast<int>(kGalKinds.size()) - 1;
  return kGalKinds[static_cast<std::size_t>(galKind)];
}

std::optional<int> GalKindOfJedecCounts(std::uint32_t fuses, std::uint32_t pins) {
  for (std::size_t k = 0; k < kGalKinds.size(); ++k)
    if (kGalKinds[k].fuses == fuses && kGalKinds[k].pins == pins) return static_cast<int>(k);
  return std::nullopt;
}

}  // namespace vk
