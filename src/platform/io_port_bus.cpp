/*
 * Reaches the card's ports with single x86 instructions, once ioperm has opened the range to the
 * calling thread. OpenIoPortBus asks for that permission before it creates the bus, since inb or
 * outb without it would fault. The bus holds no state and does not give the permission back when
 * destroyed. On other processors the opener only reports an error, so callers need no conditional
 * code.
 */
#include <cerrno>
#include <cstdio>

#include "platform/cp437.h"
#include "platform/hardware_ports.h"

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define VK_HAVE_IOPERM 1
#endif

namespace vk::platform {

#ifdef VK_HAVE_IOPERM

namespace {

class IoPortBus final : public PortBus {
 public:
  void Out(std::uint16_t port, std::uint8_t value) override {
    // outb takes the value first and the port second, the reverse of this method's order.
    if (IsCardPort(port)) outb(value, port);
  }
  std::uint8_t In(std::uint16_t port) override { return IsCardPort(port) ? inb(port) : 0xFF; }
  // Defined beside Out and In, so that calling it warms their code.
  void PrepareAccess() override {}
  // outb is a single instruction: safe in a signal handler.
  void OutFromSignal(std::uint16_t port, std::uint8_t value) override { Out(port, value); }
};

std::string IopermError(int err) {
  switch (err) {
    case ENOSYS:
      return Cp437(
          "Kein Portzugriff: dieser Kernel unterstützt ioperm nicht "
          "(VELDRASKONIT_CARD=devport oder sim verwenden).");
    case EPERM:
      return Cp437(
          "Kein Portzugriff auf 0x200..0x2F7: nötig sind Root-Rechte oder die Fähigkeit "
          "CAP_SYS_RAWIO (setcap cap_sys_rawio+ep), und kein Kernel-Lockdown.");
    default: {
      // Room for the longest 32-bit number, -2147483648, which takes 11 characters and the closing
      // zero.
      char code[16];
      std::snprintf(code, sizeof code, "%d", err);
      return Cp437("Kein Portzugriff auf 0x200..0x2F7: ioperm scheitert (Fehler ") + code + ").";
    }
  }
}

}  // namespace

std::unique_ptr<PortBus> OpenIoPortBus(std::string& error) {
  // The second argument is a count of ports, not the last port, hence the + 1 for an inclusive
  // range.
  if (ioperm(kCardPortFirst, kCardPortLast - kCardPortFirst + 1, 1) != 0) {
    // errno is read straight after ioperm, before another call can change it.
    error = IopermError(errno);
    return nullptr;
  }
  return std::make_unique<IoPortBus>();
}

#else

std::unique_ptr<PortBus> OpenIoPortBus(std::string& error) {
  error = Cp437(
      "Portzugriff mit ioperm gibt es nur auf x86-Rechnern "
      "(VELDRASKONIT_CARD=devport oder sim verwenden).");
  return nullptr;
}

#endif

}  // namespace vk::platform
