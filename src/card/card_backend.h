#pragma once
// Choosing the bus the card is reached through: VELDRASKONIT_CARD = sim
// (default, the virtual card), port (ioperm + inb/outb), devport (/dev/port)
// or none (an empty slot); VELDRASKONIT_TRACE = FILE wraps it in a trace.
#include <memory>
#include <string>

#include "card/card_diagnostics.h"
#include "platform/card_lock.h"
#include "platform/port_bus.h"

namespace vk {

struct CardBackend {
  std::unique_ptr<platform::PortBus> bus;        // the backend itself
  std::unique_ptr<platform::PortBus> trace;      // wraps bus when a trace file is named
  bool simulated = false;                        // the virtual card
  std::unique_ptr<CardDiagnostics> diagnostics;  // the virtual card's; none on the real card
  platform::CardLock lock;                       // held while the backend lives
  pid_t busyWith = -1;                           // another program has the card (0: id unknown)
  platform::PortBus& Active() { return trace ? *trace : *bus; }
};

// name: "sim", "port", "devport" or "none"; simConfig: the virtual card's
// configuration file ("" = built-in default); tracePath: "" = no trace.
// On failure returns false and sets error to a German message that says what
// is needed (shown by FatalStart).
// The hardware backends take access to every port a card base may use
// (0x200 .. 0x2F7) at once, before the process drops root.
// Root is dropped here (platform::DropPrivileges) for every backend, after the
// port access and before any file is opened: call this before anything else
// at start-up opens a file (the terminal's database included).
// One program per card: the hardware backends lock the card at base (one lock
// per I/O base, taken with the port access, before root is dropped), the
// virtual card its configuration's state (its contents files; the built-in
// default keeps them in memory and needs none). When another program holds
// the lock, waitForCard waits for it, else this fails with busyWith set.
// The real card's lock at base in its one place (platform::RealCardLockPath),
// as OpenCardBackend takes it for the hardware backends; false with a German
// message that says why when it cannot be had there.
bool LockRealCard(std::uint16_t base, bool waitForCard, CardBackend& out, std::string& error);

bool OpenCardBackend(const std::string& name, const std::string& simConfig, const std::string& tracePath,
                     CardBackend& out, std::string& error, std::uint16_t base = 0x280, bool waitForCard = false);

}  // namespace vk
