/*
 * Formats port events as text and implements the two wrapping buses. RecordingBus appends events
 * to a vector and forwards to its inner bus if there is one; TraceBus forwards to a bus it must
 * have and writes lines to a descriptor opened at construction. Both buses only refer to the inner
 * bus, which therefore has to outlive them. The formatting works in buffers of the caller, so the
 * signal path of TraceBus needs no allocation.
 */
#include "platform/port_bus.h"

#include <fcntl.h>
#include <unistd.h>

namespace vk::platform {

namespace {

// value in base 10 or 16 (upper case), at least minDigits digits.
std::size_t PutNumber(char* at, unsigned value, unsigned base, int minDigits) {
  // Digits come out lowest first and are then reversed into at: 0x284 is collected as 4, 8, 2.
  // Eight places suffice because the callers pass 16-bit values, at most five decimal digits, and
  // ask for no more than three. The do loop makes 0 print a digit; value 5 with base 16 and
  // minDigits 2 becomes "05".
  char digits[8];
  int n = 0;
  do {
    digits[n++] = "0123456789ABCDEF"[value % base];
    value /= base;
  } while (value != 0 || n < minDigits);
  for (int k = 0; k < n; ++k) at[k] = digits[n - 1 - k];
  return static_cast<std::size_t>(n);
}

std::size_t PutText(char* at, const char* text) {
  std::size_t n = 0;
  while (text[n] != '\0') {
    at[n] = text[n];
    ++n;
  }
  return n;
}

}  // namespace

// The longest result is an Out with four hex digits each for port and value, 6 + 4 + 3 + 4 = 17
// characters, within kPortEventLineMax. Since no NUL is written, callers must use the returned
// length.
std::size_t FormatPortEventInto(const PortEvent& event, char* line) {
  if (event.kind == PortEvent::Kind::Wait) {
    const std::size_t n = PutText(line, "wait ");
    return n + PutNumber(line + n, event.value, 10, 1);
  }
  std::size_t n = PutText(line, event.kind == PortEvent::Kind::Out ? "out 0x" : "in 0x");
  n += PutNumber(line + n, event.port, 16, 3);
  n += PutText(line + n, " 0x");
  n += PutNumber(line + n, event.value, 16, 2);
  return n;
}

std::string FormatPortEvent(const PortEvent& event) {
  char line[kPortEventLineMax];
  return std::string(line, FormatPortEventInto(event, line));
}

void RecordingBus::Out(std::uint16_t port, std::uint8_t value) {
  events_.push_back({PortEvent::Kind::Out, port, value});
  if (inner_) inner_->Out(port, value);
}

// Recorded after the value is known, whereas Out records before it forwards.
std::uint8_t RecordingBus::In(std::uint16_t port) {
  std::uint8_t value = 0xFF;
  if (inner_) {
    value = inner_->In(port);
  } else {
    // The loop runs on after a match, so of several values set for one port the latest wins; 0xFF
    // stays when none was set.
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

void RecordingBus::PrepareAccess() {
  if (inner_) inner_->PrepareAccess();
}

void RecordingBus::OutFromSignal(std::uint16_t port, std::uint8_t value) {
  events_.push_back({PortEvent::Kind::Out, port, value});
  if (inner_) inner_->OutFromSignal(port, value);
}

void RecordingBus::SetInValue(std::uint16_t port, std::uint8_t value) { inValues_.emplace_back(port, value); }

namespace {

// The open does not wait for a FIFO's reader (a FIFO no one reads fails at
// once); the writes then block as a file's do, so no line is dropped.
int OpenTrace(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  // F_SETFL replaces the status flags as a whole: leaving out O_NONBLOCK clears it, and O_APPEND
  // has to be named again to stay in force.
  if (fd >= 0 && ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

TraceBus::TraceBus(PortBus& inner, const std::string& path) : inner_(inner), fd_(OpenTrace(path)) {}

TraceBus::~TraceBus() {
  if (fd_ >= 0) ::close(fd_);
}

// Without an open file the event is dropped, while the access itself still reaches the inner bus.
// The extra byte of the buffer is for the line end.
void TraceBus::Write(const PortEvent& event) {
  if (fd_ < 0) return;
  char line[kPortEventLineMax + 1];
  std::size_t length = FormatPortEventInto(event, line);
  line[length++] = '\n';
  // One write per line keeps lines whole even when the process is killed.
  ssize_t ignored = ::write(fd_, line, length);
  (void)ignored;
}

void TraceBus::WriteNotes() {
  if (fd_ < 0) return;
  char line[kTraceNoteMax + 1];
  // A length of 0 ends the loop. A note may fill all kTraceNoteMax bytes and still leave room for
  // the line end.
  while (std::size_t length = inner_.TakeTraceNote(line)) {
    line[length++] = '\n';
    ssize_t ignored = ::write(fd_, line, length);
    (void)ignored;
  }
}

// The port is written first, so the file write does not delay the access, and the notes it caused
// follow its own line.
void TraceBus::Out(std::uint16_t port, std::uint8_t value) {
  inner_.Out(port, value);
  Write({PortEvent::Kind::Out, port, value});
  WriteNotes();
}

std::uint8_t TraceBus::In(std::uint16_t port) {
  std::uint8_t value = inner_.In(port);
  Write({PortEvent::Kind::In, port, value});
  return value;
}

void TraceBus::OutFromSignal(std::uint16_t port, std::uint8_t value) {
  inner_.OutFromSignal(port, value);
  Write({PortEvent::Kind::Out, port, value});
}

void TraceBus::NoteWait(std::uint16_t units) {
  Write({PortEvent::Kind::Wait, 0, units});
  inner_.NoteWait(units);
}

}  // namespace vk::platform
