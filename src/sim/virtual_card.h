#pragma once
// The virtual programmer card: a model of the card and its adapters and chips,
// seen from the card's side. It knows only port writes, port reads and the
// active clock; it never looks at the console's state.
#include <memory>
#include <string>

#include "sim/virtual_card_model.h"

namespace vk::sim {

// Opens the virtual card from the configuration file configPath ("" = the
// built-in default: standard adapter with an erased 27C256, card jumpered to
// base 0x280; the file may name another base). A relative path is taken from
// the working directory at this call. Ports outside the card's eight read 0xFF
// like an empty slot.
// A malformed file gives nullptr and a German message in error that names the
// file, the line and what is wrong.
std::unique_ptr<VirtualCard> OpenVirtualCard(const std::string& configPath, std::string& error);

// The file whose lock stands for the card's state (its chips' contents
// files): "<state directory>/<stem>.lock", the directory made when missing.
// Two configurations that keep their contents in the same files share it.
// "" when the contents live in memory only (no configuration) or the
// configuration cannot be read (OpenVirtualCard then says why).
std::string VirtualCardLockPath(const std::string& configPath);

}  // namespace vk::sim
