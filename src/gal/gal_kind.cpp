/*
 * Holds the card's constants for each GAL kind in a table indexed by galKind.
 */
#include "gal/gal_kind.h"

#include <array>

namespace vk {

namespace {
constexpr std::array<GalDevice, 4> kDevices{{
    {0x11, 0x40, RowWiring::Gal16V8, false},
    {0x11, 0x40, RowWiring::Gal16V8, true},
    {0x2D, 0x20, RowWiring::Gal20V8, false},
    {0x2D, 0x20, RowWiring::Gal20V8, true},
}};
}  // namespace

// Clamps the kind to 0 to 3, so the index stays inside the table: -1 gives entry 0, 7 gives entry
// 3.
const GalDevice& GalDeviceOf(int galKind) {
  if (galKind < 0) galKind = 0;
  if (galKind > 3) galKind = 3;
  return kDevices[static_cast<std::size_t>(galKind)];
}

}  // namespace vk
