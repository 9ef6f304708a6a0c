/*
 * Scatters the bits of a row number over the address byte and the control base, as each adapter
 * wiring needs them.
 */
#include "gal/row_address.h"

namespace vk {

namespace {
// Bit n of row r moved to bit position at.
constexpr unsigned Move(int row, int n, int at) { return ((static_cast<unsigned>(row) >> n) & 1u) << at; }
}  // namespace

// Row 5 (bits 0 and 2 set) gives address 0x41 and control 0x10 for the 16V8, but address 0x04 and
// control 0x48 for the 20V8.
GalRowAddress RowAddressFor(RowWiring wiring, int row) {
  if (wiring == RowWiring::Gal16V8) {
    const unsigned address =
        0x01 | Move(row, 1, 3) | Move(row, 4, 4) | Move(row, 5, 5) | Move(row, 2, 6) | Move(row, 3, 7);
    return {static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(Move(row, 0, 4))};
  }
  const unsigned address = 0x04 | Move(row, 1, 1) | Move(row, 3, 3) | Move(row, 4, 4) | Move(row, 5, 5);
  return {static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(Move(row, 2, 3) | Move(row, 0, 6))};
}

}  // namespace vk
