#include "platform/port_bus.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace vk::platform {

std::string FormatPortEvent(const PortEvent& event) {
  char line[48];
  switch (event.kind) {
    case PortEvent::Kind::Out:
      std::snprintf(line, sizeof line, "out 0x%03X 0x%02X", event.port, event.value);
      break;
    case PortEvent::Kind::In:
      std::snprintf(line, sizeof line, "in 0x%03X 0x%02X", event.port, event.value);
      break;
    case PortEvent::Kind::Wait:
      std::snprintf(line, sizeof line, "wait %u", event.value);
      break;
  }
  return line;
}

void RecordingBus::Out(std::uint16_t port, std::uint8_t value) {
  events_.push_back({PortEvent::Kind::Out, port, value});
  if (inner_) inner_->Out(port, value);
}

std::uint8_t RecordingBus::In(std::uint16_t port) {
  std::uint8_t value = 0xFF;
  if (inner_) {
    value = inner_->In(port);
  } else {
    for (const auto& [p, v] : inValues_)
      if (p == port) value = v;
  }
  events_.push_back({PortEvent::Kind::In, port, value});
  return value;
}

void RecordingBus::NoteWait(std::uint16_t units) {
  events_.push_back({PortEvent::Kind::Wait, 0, units});
  if (inner_) inner_->NoteWait(units);
}

void RecordingBus::SetInValue(std::uint16_t port, std::uint8_t value) {
  inValues_.emplace_back(port, value);
}

TraceBus::TraceBus(PortBus& inner, const std::string& path)
    : inner_(inner), fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {}

TraceBus::~TraceBus() {
  if (fd_ >= 0) ::close(fd_);
}

void TraceBus::Write(const PortEvent& event) {
  if (fd_ < 0) return;
  std::string line = FormatPortEvent(event);
  line += '\n';
  // One write per line keeps lines whole even when the process is killed.
  ssize_t ignored = ::write(fd_, line.data(), line.size());
  (void)ignored;
}

void TraceBus::Out(std::uint16_t port, std::uint8_t value) {
  inner_.Out(port, value);
  Write({PortEvent::Kind::Out, port, value});
}

std::uint8_t TraceBus::In(std::uint16_t port) {
  std::uint8_t value = inner_.In(port);
  Write({PortEvent::Kind::In, port, value});
  return value;
}

void TraceBus::NoteWait(std::uint16_t units) {
  Write({PortEvent::Kind::Wait, 0, units});
  inner_.NoteWait(units);
}

}  // namespace vk::platform
