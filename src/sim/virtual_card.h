#pragma once
// The virtual programmer card: a model of the card and its adapters and chips,
// seen from the card's side. It knows only port writes, port reads and the
// active clock; it never looks at the console's state.
#include <memory>
#include <string>

#include "platform/port_bus.h"

namespace vk::sim {

// Opens the virtual card from the configuration file configPath ("" = the
// built-in default: standard adapter with an erased 27C256, card jumpered to
// base 0x280; the file may name another base). A relative path is taken from
// the working directory at this call. Ports outside the card's eight read 0xFF
// like an empty slot.
// A malformed file gives nullptr and a German message in error that names the
// file, the line and what is wrong.
std::unique_ptr<platform::PortBus> OpenVirtualCard(const std::string& configPath, std::string& error);

}  // namespace vk::sim
