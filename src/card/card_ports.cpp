#include "card/card_ports.h"

#include "platform/clock.h"
#include "platform/speaker.h"

namespace vk {

CardPorts cardPorts;

namespace {
platform::NoCardBus emptySlot;
platform::PortBus* cardBus = &emptySlot;
}  // namespace

platform::PortBus& CardBus() { return *cardBus; }

void AttachCardBus(platform::PortBus* bus) { cardBus = bus ? bus : &emptySlot; }

void SetPortAddresses(std::uint16_t ioBase) {
  for (int k = 0; k < 8; ++k) cardPorts.port[k] = static_cast<std::uint16_t>(ioBase + k);
}

void ResetCard() {
  OutPort(4, 0);
  OutPort(2, 0);
  OutPort(3, 0);
  OutPort(5, 0);
}

void Delay100us(std::uint16_t n) {
  if (n == 0) return;
  cardBus->NoteWait(n);
  platform::ActiveClock().BusyWaitNs(static_cast<std::uint64_t>(n) * 100000u);
}

void Beep() { platform::ActiveSpeaker().Tone(500, 200); }

}  // namespace vk
