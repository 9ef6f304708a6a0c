#pragma once
// The card's eight ports from ioBase on, the reset to its idle state, the
// 100 us busy wait that times every card step, and the failure beep.
#include <array>
#include <cstdint>

#include "platform/port_bus.h"

namespace vk {

struct CardPorts {
  std::array<std::uint16_t, 8> port{};
};

extern CardPorts cardPorts;

// The bus the card is reached through; a NoCardBus until AttachCardBus.
platform::PortBus& CardBus();
// bus must outlive its use; nullptr goes back to the empty slot.
void AttachCardBus(platform::PortBus* bus);

// port k := ioBase + k for k = 0 .. 7.
void SetPortAddresses(std::uint16_t ioBase);

// Port base+k, k = 0 .. 7.
inline void OutPort(int k, std::uint8_t value) { CardBus().Out(cardPorts.port[k], value); }
inline std::uint8_t InPort(int k) { return CardBus().In(cardPorts.port[k]); }

// 0 to base+4, base+2, base+3, base+5: supply and programming voltage off.
void ResetCard();
// The same four writes through the bus's signal-safe path, for the exit guard
// (platform::SetCardSafeAction). Writes nothing before SetPortAddresses.
void ResetCardFromSignal();

// Busy-waits n x 100 us on the active clock; n = 0 returns at once.
void Delay100us(std::uint16_t n);

// 500 Hz for 200 ms: one for each failure result of an EPROM operation.
void Beep();

}  // namespace vk
