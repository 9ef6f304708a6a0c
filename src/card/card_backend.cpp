#include "card/card_backend.h"

#include <cerrno>
#include <cstring>

#include "platform/cp437.h"
#include "platform/hardware_ports.h"
#include "platform/privilege_drop.h"
#include "sim/virtual_card.h"

namespace vk {

namespace {

// Long enough for any sensible name, short enough for the one-line message.
constexpr std::size_t kShownNameMax = 40;

std::string UnknownBackend(const std::string& name) {
  std::string shown = name.size() > kShownNameMax ? name.substr(0, kShownNameMax) + "..." : name;
  return platform::Cp437("VELDRASKONIT_CARD=\"" + shown +
                         "\" ist unbekannt; erlaubt sind sim, port, devport und none.");
}

// Takes the card's lock. Where the lock file cannot be made at all (a
// read-only directory) the fallback file stands in; without one (the real
// card, whose lock every user's program must find in the same place) the
// card is not used. A file planted under the lock's name is refused.
bool LockCard(const std::string& lockPath, const std::string& fallbackPath, bool wait, CardBackend& out,
              std::string& error) {
  using Outcome = platform::CardLock::Outcome;
  std::string tried = lockPath;
  Outcome outcome = out.lock.Take(lockPath, wait);
  // An interrupted wait is no reason to lock elsewhere.
  if (outcome == Outcome::Failed && out.lock.error() != EINTR && !fallbackPath.empty()) {
    tried = fallbackPath;
    outcome = out.lock.TakeExisting(fallbackPath, wait);
  }
  switch (outcome) {
    case Outcome::Taken: return true;
    case Outcome::Busy:
      out.busyWith = out.lock.holder();
      error = out.busyWith > 0 ? platform::Cp437("Die Programmierkarte wird schon von Prozess " +
                                                 std::to_string(out.busyWith) + " benutzt!")
                               : platform::Cp437("Die Programmierkarte wird schon von einem anderen Programm benutzt!");
      break;
    case Outcome::Refused:
      error = platform::Cp437("Die Sperrdatei \"" + tried + "\" der Programmierkarte " + out.lock.problem() +
                              " und wird nicht benutzt.");
      break;
    case Outcome::Failed:
      error = platform::Cp437("Die Sperrdatei \"" + tried + "\" der Programmierkarte lässt sich nicht anlegen (" +
                              std::strerror(out.lock.error()) + ")" +
                              (fallbackPath.empty() ? "; eine Sperre, die nur für diesen Benutzer gilt, schützt die "
                                                      "Karte nicht vor den Programmen anderer."
                                                    : "."));
      break;
  }
  return false;
}

}  // namespace

bool LockRealCard(std::uint16_t base, bool waitForCard, CardBackend& out, std::string& error) {
  return LockCard(platform::RealCardLockPath(base), "", waitForCard, out, error);
}

bool OpenCardBackend(const std::string& name, const std::string& simConfig, const std::string& tracePath,
                     CardBackend& out, std::string& error, std::uint16_t base, bool waitForCard) {
  out.trace.reset();
  out.bus.reset();
  out.simulated = false;
  out.diagnostics.reset();
  out.busyWith = -1;
  const bool sim = name.empty() || name == "sim";
  std::unique_ptr<platform::PortBus> bus;
  std::unique_ptr<CardDiagnostics> diagnostics;
  if (name == "port") {
    bus = platform::OpenIoPortBus(error);
  } else if (name == "devport") {
    bus = platform::OpenDevPortBus(platform::kDevPortPath, error);
  } else if (name == "none") {
    bus = std::make_unique<platform::NoCardBus>();
  } else if (!sim) {
    error = UnknownBackend(name);
    return false;
  }
  if (!sim && !bus) return false;
  if (!sim && name != "none" && !LockRealCard(base, waitForCard, out, error)) return false;
  // The port access is taken: from here on the process is the invoking user,
  // so that the virtual card's files and the trace belong to them.
  if (!platform::DropPrivileges(error)) return false;
  if (sim) {
    // The lock comes first: the card reads its chips' contents when it opens.
    const std::string lockPath = sim::VirtualCardLockPath(simConfig);
    if (!lockPath.empty() && !LockCard(lockPath, simConfig, waitForCard, out, error)) return false;
    std::unique_ptr<sim::VirtualCard> card = sim::OpenVirtualCard(simConfig, error);
    if (!card) return false;
    diagnostics = DiagnosticsOf(*card);
    bus = std::move(card);
  }
  if (!tracePath.empty()) {
    auto trace = std::make_unique<platform::TraceBus>(*bus, tracePath);
    if (!trace->ok()) {
      error = platform::Cp437("Die Protokolldatei \"" + tracePath + "\" (VELDRASKONIT_TRACE) lässt sich nicht öffnen.");
      return false;
    }
    out.trace = std::move(trace);
  }
  out.bus = std::move(bus);
  out.simulated = sim;
  out.diagnostics = std::move(diagnostics);
  return true;
}

}  // namespace vk
