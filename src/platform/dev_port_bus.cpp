#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/cp437.h"
#include "platform/hardware_ports.h"

namespace vk::platform {

namespace {

// The file offset is the port number; the permission is checked at open, so
// the descriptor is kept for the whole run.
class DevPortBus final : public PortBus {
 public:
  explicit DevPortBus(int fd) : fd_(fd) {}
  ~DevPortBus() override { ::close(fd_); }
  DevPortBus(const DevPortBus&) = delete;
  DevPortBus& operator=(const DevPortBus&) = delete;

  void Out(std::uint16_t port, std::uint8_t value) override {
    if (!IsCardPort(port)) return;
    ssize_t ignored = ::pwrite(fd_, &value, 1, port);
    (void)ignored;
  }
  std::uint8_t In(std::uint16_t port) override {
    std::uint8_t value = 0xFF;
    if (IsCardPort(port) && ::pread(fd_, &value, 1, port) != 1) value = 0xFF;
    return value;
  }
  // Defined beside Out and In, so that calling it warms their code.
  void PrepareAccess() override {}
  // pwrite is async-signal-safe.
  void OutFromSignal(std::uint16_t port, std::uint8_t value) override { Out(port, value); }

 private:
  int fd_;
};

std::string OpenError(const std::string& path, int err) {
  const std::string name = Cp437(path);
  switch (err) {
    case ENOENT: return name + Cp437(" fehlt: der Kernel muss /dev/port anbieten (CONFIG_DEVPORT).");
    case EACCES:
    case EPERM:
      return Cp437("Kein Zugriff auf ") + name +
             Cp437(": nötig sind Root-Rechte oder die Fähigkeit CAP_SYS_RAWIO, und kein Kernel-Lockdown.");
    default: {
      char code[16];
      std::snprintf(code, sizeof code, "%d", err);
      return name + Cp437(" kann nicht geöffnet werden (Fehler ") + code + ").";
    }
  }
}

}  // namespace

std::unique_ptr<PortBus> OpenDevPortBus(const std::string& path, std::string& error) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    error = OpenError(path, errno);
    return nullptr;
  }
  return std::make_unique<DevPortBus>(fd);
}

}  // namespace vk::platform
