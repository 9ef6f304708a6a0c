#pragma once
// The two ways to the real card: the x86 port instructions after ioperm, and
// the kernel's /dev/port. Both take access to every port a card base may use
// at once, so that the process can give up root before it touches a file.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/card_base.h"
#include "platform/port_bus.h"

namespace vk::platform {

// Every card base with its eight ports.
inline constexpr std::uint16_t kCardPortFirst = kCardBaseLowest;
inline constexpr std::uint16_t kCardPortLast = kCardBaseHighest + 7;
inline constexpr const char* kDevPortPath = "/dev/port";

// Accesses outside kCardPortFirst .. kCardPortLast never reach the hardware
// (writes are dropped, reads answer 0xFF): a stray port number must not poke
// another device, nor fault on a port the process has no permission for.
inline bool IsCardPort(std::uint16_t port) { return port >= kCardPortFirst && port <= kCardPortLast; }

// ioperm + inb/outb (x86 only). nullptr and a German message (CP437) in error
// that says what is missing when the permission cannot be had.
std::unique_ptr<PortBus> OpenIoPortBus(std::string& error);

// One byte per pread/pwrite at the port's offset of path (normally
// kDevPortPath), opened once. nullptr and a German message (CP437) in error
// when it cannot be opened.
std::unique_ptr<PortBus> OpenDevPortBus(const std::string& path, std::string& error);

}  // namespace vk::platform
