#pragma once
// Byte access to the card's I/O ports. Every backend (real ports, /dev/port,
// the virtual card, an empty slot) and every wrapper (trace, recorder) is a
// PortBus; the rest of the console only writes a byte to a port and reads one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vk::platform {

class PortBus {
 public:
  virtual ~PortBus() = default;
  virtual void Out(std::uint16_t port, std::uint8_t value) = 0;
  virtual std::uint8_t In(std::uint16_t port) = 0;
  // Told of every protocol wait (in units of 100 us) before it is waited, so
  // that traces show the waits between the port accesses. A card's chips
  // learn of time only from the clock; the virtual card's electrical checks
  // at real speed judge pulses by these waits (sim/electrical_log.h).
  virtual void NoteWait(std::uint16_t /*units*/) {}
  // Called shortly before a wait ends, so that the access after a long wait
  // finds this bus's object, table and code warm (the call itself warms them;
  // a backend may touch more). Never an access of the card.
  virtual void PrepareAccess() {}
  // The write the exit guard makes from a signal handler to leave the card
  // safe. Only backends whose write is async-signal-safe override it; the
  // default does nothing, so no other backend is ever entered from a handler.
  virtual void OutFromSignal(std::uint16_t /*port*/, std::uint8_t /*value*/) {}
  // A line the backend adds to a trace after the access just made (the
  // virtual card's electrical breaks): the next one goes into line, which
  // holds kTraceNoteMax bytes; returns its length, 0 when none is left.
  static constexpr std::size_t kTraceNoteMax = 96;
  virtual std::size_t TakeTraceNote(char* /*line*/) { return 0; }
};

// An empty card slot: every read answers 0xFF, writes go nowhere.
class NoCardBus final : public PortBus {
 public:
  void Out(std::uint16_t, std::uint8_t) override {}
  std::uint8_t In(std::uint16_t) override { return 0xFF; }
};

// One access or wait as a trace records it.
struct PortEvent {
  enum class Kind : std::uint8_t { Out, In, Wait };
  Kind kind;
  std::uint16_t port;   // 0 for waits
  std::uint16_t value;  // byte for Out/In, units of 100 us for Wait
  bool operator==(const PortEvent&) const = default;
};

// The trace line of an event: "out 0x284 0xC0", "in 0x287 0xFF", "wait 1000".
std::string FormatPortEvent(const PortEvent& event);
// The same line without allocating (usable in a signal handler); line must
// hold kPortEventLineMax bytes. Returns the length; no line end, no NUL.
inline constexpr std::size_t kPortEventLineMax = 24;
std::size_t FormatPortEventInto(const PortEvent& event, char* line);

// Passes everything to an inner bus (which may be null: then reads answer
// 0xFF) and keeps a copy of each event in memory.
class RecordingBus final : public PortBus {
 public:
  explicit RecordingBus(PortBus* inner = nullptr) : inner_(inner) {}
  void Out(std::uint16_t port, std::uint8_t value) override;
  std::uint8_t In(std::uint16_t port) override;
  void NoteWait(std::uint16_t units) override;
  void PrepareAccess() override;
  // Records it as an Out (allocates: for tests, not for real signal handlers).
  void OutFromSignal(std::uint16_t port, std::uint8_t value) override;

  // Value the next reads of a port answer when there is no inner bus.
  void SetInValue(std::uint16_t port, std::uint8_t value);
  const std::vector<PortEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  PortBus* inner_;
  std::vector<PortEvent> events_;
  std::vector<std::pair<std::uint16_t, std::uint8_t>> inValues_;
};

// Appends every event to a file, one line each, written through at once so
// that the trace survives a killed process; after each access the lines the
// inner bus adds (TakeTraceNote).
class TraceBus final : public PortBus {
 public:
  // Opens (appends to) path; ok() tells whether that worked.
  TraceBus(PortBus& inner, const std::string& path);
  ~TraceBus() override;
  TraceBus(const TraceBus&) = delete;
  TraceBus& operator=(const TraceBus&) = delete;
  bool ok() const { return fd_ >= 0; }
  void Out(std::uint16_t port, std::uint8_t value) override;
  std::uint8_t In(std::uint16_t port) override;
  void NoteWait(std::uint16_t units) override;
  void PrepareAccess() override { inner_.PrepareAccess(); }
  // Signal-safe when the inner bus's is: the line is formatted on the stack.
  void OutFromSignal(std::uint16_t port, std::uint8_t value) override;

 private:
  void Write(const PortEvent& event);
  void WriteNotes();
  PortBus& inner_;
  int fd_;
};

}  // namespace vk::platform
