#pragma once
// The card's eight ports from ioBase on, the reset to its idle state, the
// 100 us busy wait that times every card step, and the failure beep.
#include <array>
#include <cstdint>

#include "platform/clock.h"
#include "platform/port_bus.h"

namespace vk {

struct CardPorts {
  std::array<std::uint16_t, 8> port{};
};

extern CardPorts cardPorts;

// Set only by AttachCardBus; inline here so that a port access costs one
// virtual call on the bus and nothing before it.
extern platform::PortBus* attachedCardBus;

// The bus the card is reached through; a NoCardBus until AttachCardBus.
inline platform::PortBus& CardBus() { return *attachedCardBus; }
// bus must outlive its use; nullptr goes back to the empty slot.
void AttachCardBus(platform::PortBus* bus);

// port k := ioBase + k for k = 0 .. 7.
void SetPortAddresses(std::uint16_t ioBase);

// Port base+k, k = 0 .. 7.
inline void OutPort(int k, std::uint8_t value) { CardBus().Out(cardPorts.port[k], value); }
inline std::uint8_t InPort(int k) { return CardBus().In(cardPorts.port[k]); }

// The bus and the eight port addresses taken once, for the inner loop of a
// pass: each access there is one virtual call with its port at hand, and no
// call in between makes the compiler fetch bus and ports from the globals
// again. Valid while the bus stays attached, i.e. for one pass.
class PassPorts {
 public:
  PassPorts() : bus_(&CardBus()), port_(cardPorts.port) {}
  void Out(int k, std::uint8_t value) const { bus_->Out(port_[k], value); }
  std::uint8_t In(int k) const { return bus_->In(port_[k]); }

 private:
  platform::PortBus* bus_;
  std::array<std::uint16_t, 8> port_;
};

// 0 to base+4, base+2, base+3, base+5: supply and programming voltage off.
void ResetCard();
// The same four writes through the bus's signal-safe path, for the exit guard
// (platform::SetCardSafeAction). Writes nothing before SetPortAddresses.
void ResetCardFromSignal();

// Busy-waits until n x 100 us after startNs on the active clock, told
// to the bus first (what the bus does is counted in the wait).
void WaitUnits(std::uint16_t n, std::uint64_t startNs);
// n = 0 returns at once, without a call: passes wait their read delay at
// every location, and it is usually 0. The wait starts with its first clock
// read, before anything else is called.
inline void Delay100us(std::uint16_t n) {
  if (n != 0) WaitUnits(n, platform::ActiveNowNs());
}

// 500 Hz for 200 ms: one for each failure result of an EPROM operation.
void Beep();

}  // namespace vk
