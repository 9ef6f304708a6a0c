#include "card/card_backend.h"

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

}  // namespace

bool OpenCardBackend(const std::string& name, const std::string& simConfig, const std::string& tracePath,
                     CardBackend& out, std::string& error) {
  out.trace.reset();
  out.bus.reset();
  out.simulated = false;
  const bool sim = name.empty() || name == "sim";
  std::unique_ptr<platform::PortBus> bus;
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
  // The port access is taken: from here on the process is the invoking user,
  // so that the virtual card's files and the trace belong to them.
  if (!platform::DropPrivileges(error)) return false;
  if (sim) {
    bus = sim::OpenVirtualCard(simConfig, error);
    if (!bus) return false;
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
  return true;
}

}  // namespace vk
