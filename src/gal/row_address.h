#pragma once
// How a row number reaches the chip: part of it on the row-address port
// base+2, part of it in the control byte on base+3, by the adapter's wiring.
#include <cstdint>

#include "chips/gal_kinds.h"

namespace vk {

struct GalRowAddress {
  std::uint8_t addressByte;  // written to base+2
  std::uint8_t controlBase;  // c: every base+3 value of the row access adds to it
  bool operator==(const GalRowAddress&) const = default;
};

GalRowAddress RowAddressFor(RowWiring wiring, int row);

}  // namespace vk
