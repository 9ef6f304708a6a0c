#pragma once
// A stand-in chip for port traces: it answers base+1 (and base+7, the high
// byte on the 16-bit adapter) with the cell chosen by the last low address
// byte written to base+2. It does not program; the tests load it with what a
// programmed chip holds. The first failReads reads of base+1 answer 0xFF.
#include <array>
#include <cstdint>

#include "eprom_fixture.h"
#include "platform/port_bus.h"

namespace vk::test {

class TinyChip final : public platform::PortBus {
 public:
  TinyChip() {
    low.fill(0xFF);
    high.fill(0xFF);
  }
  void Out(std::uint16_t port, std::uint8_t value) override {
    if (port == 0x282) address_ = value;
  }
  std::uint8_t In(std::uint16_t port) override {
    if (port == 0x281) {
      if (failReads > 0) {
        --failReads;
        return 0xFF;
      }
      return low[address_];
    }
    if (port == 0x287) return high[address_];
    return 0xFF;
  }

  std::array<std::uint8_t, 256> low{};
  std::array<std::uint8_t, 256> high{};
  int failReads = 0;

 private:
  std::uint8_t address_ = 0;
};

// The operations' fixture with a tiny chip behind the recording bus.
class TinyChipFixture : public EpromFixture {
 protected:
  TinyChipFixture() : EpromFixture(&chip) {}
  TinyChip chip;
};

}  // namespace vk::test
