#pragma once
// What distinguishes the four GAL kinds on the card: the value that powers
// the adapter for the device, the write-enable bit of the control byte, the
// row-address wiring and the layout of the architecture row.
#include <cstdint>

namespace vk {

enum class RowWiring : std::uint8_t { Gal16V8, Gal20V8 };

struct GalDevice {
  std::uint8_t accessValue;  // port base+5 while a GAL is accessed
  std::uint8_t writeEnable;  // bit T of the control byte
  RowWiring wiring;
  bool aLayout;  // architecture row of the A kinds
};

// galKind 0 GAL16V8, 1 GAL16V8A, 2 GAL20V8, 3 GAL20V8A. A kind beyond the
// table (a damaged type record) is taken as the last one, as GalColumns does.
const GalDevice& GalDeviceOf(int galKind);

}  // namespace vk
