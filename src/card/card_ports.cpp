#include "card/card_ports.h"

#include "platform/clock.h"
#include "platform/speaker.h"

namespace vk {

CardPorts cardPorts;

namespace {
platform::NoCardBus emptySlot;
// Control, address low, address high, then the voltages.
constexpr int kResetOrder[] = {4, 2, 3, 5};
// Well above what warming the port path costs when everything is cold, well
// below the shortest wait.
constexpr std::uint64_t kWarmUpNs = 2000;
}  // namespace

platform::PortBus* attachedCardBus = &emptySlot;

void AttachCardBus(platform::PortBus* bus) { attachedCardBus = bus ? bus : &emptySlot; }

void SetPortAddresses(std::uint16_t ioBase) {
  for (int k = 0; k < 8; ++k) cardPorts.port[k] = static_cast<std::uint16_t>(ioBase + k);
}

void ResetCard() {
  for (int k : kResetOrder) OutPort(k, 0);
}

void ResetCardFromSignal() {
  // Before the card is set up the ports are unknown: there is nothing to reset.
  if (cardPorts.port[0] == 0) return;
  for (int k : kResetOrder) attachedCardBus->OutFromSignal(cardPorts.port[k], 0);
}

void WaitUnits(std::uint16_t n, std::uint64_t startNs) {
  if (n == 0) return;  // the warm-up point below lies inside any wait of a unit or more
  const std::uint64_t deadline = startNs + static_cast<std::uint64_t>(n) * 100000u;
  platform::PortBus* bus = attachedCardBus;
  bus->NoteWait(n);
  // On a shared machine a long spin leaves cold whatever it does not touch:
  // the bus and the code this wait returns to are warmed just before the
  // deadline, so that their first touch after the wait is not added to it.
  platform::ActiveBusyWaitUntilNs(deadline - kWarmUpNs);
  bus->PrepareAccess();
  __builtin_prefetch(__builtin_return_address(0));
  platform::ActiveBusyWaitUntilNs(deadline);
}

void Beep() { platform::ActiveSpeaker().Tone(500, 200); }

}  // namespace vk
