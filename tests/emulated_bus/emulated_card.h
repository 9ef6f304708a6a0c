#pragma once
// The card behind the emulated bus: the virtual card model, configured from a
// virtual-card file as VELDRASKONIT_SIM is. Every access goes into the access
// log with its time stamp, in the trace's format:
//   "<ns> out 0x284 0x48", "<ns> in 0x287 0xFE", "<ns> violation ...".
//
// Each trapped access costs the supervisor's round trip (tens of us), which
// lengthens every interval between two accesses and never shortens one. Three
// copies of the model see every access, each on a clock of its own:
// - the one that answers, and keeps the chips' contents in the file's state
//   directory, on the program's waits: each interval less the supervisor's
//   cost, in whole 100 us (every card wait is a multiple of that); or, when
//   the same job's trace on the virtual card is given, the waits it names.
//   A busy machine wakes the supervisor late at times, and a cell would take
//   its data a pulse early: with the trace the chips answer exactly as in it,
//   and the comparison of the accesses holds whatever the machine's load.
//   A cell takes its data after a total pulse time; the supervisor's 40 us on
//   a 100 us pulse would make it program in fewer pulses than on a real card;
// - one on the real times, whose electrical breaks are reported: a wait that
//   was too short was too short on the bus;
// - one on the real times less the cost of every access so far and the time
//   the program and the supervisor waited for a processor, which judges the
//   upper bounds: a pulse-length break counts only when both see it, and
//   the answering card on the program's waits as well. (A long spin, such as
//   a 50 ms pulse, is preempted on a loaded machine; that is the machine's
//   doing, not the program's.)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "emulated_bus/access_log.h"
#include "platform/clock.h"
#include "sim/virtual_card_model.h"

namespace vk::emulated_bus {

// Reads the time the supervisor set: the card judges on access times.
class StampClock final : public platform::Clock {
 public:
  std::uint64_t NowNs() override { return now_; }
  void BusyWaitUntilNs(std::uint64_t deadlineNs) override {
    if (now_ < deadlineNs) now_ = deadlineNs;
  }
  void Set(std::uint64_t ns) { now_ = ns; }

 private:
  std::uint64_t now_ = 0;
};

// The two ways an access reaches the bus: a trapped IN/OUT, or a pread/pwrite
// on the emulated /dev/port. Their round trips through the supervisor differ.
enum class Way { Port, DevPort };

struct AccessCost {
  std::uint64_t portNs = 0;
  std::uint64_t devPortNs = 0;
  std::uint64_t handlingNs = 0;  // of the supervisor's, within either
  std::uint64_t Of(Way way) const { return way == Way::Port ? portNs : devPortNs; }
};

// When an access was seen: the supervisor's time stamp, the way, and how long
// the program and the supervisor have waited for a processor so far (their
// run-queue delays from /proc/PID/schedstat: a loaded machine preempts a
// spinning wait, and wakes the supervisor late).
struct AccessTime {
  std::uint64_t stampNs = 0;
  Way way = Way::Port;
  std::uint64_t heldNs = 0;
};

// What the supervisor answers accesses from.
class PortAnswerer {
 public:
  virtual ~PortAnswerer() = default;
  virtual std::uint8_t In(std::uint16_t port, const AccessTime& at) = 0;
  virtual void Out(std::uint16_t port, std::uint8_t value, const AccessTime& at) = 0;
  // A line of the supervisor's own (ioperm, open) with its time stamp.
  virtual void Note(std::uint64_t /*stampNs*/, const std::string& /*text*/) {}
};

class EmulatedCard final : public PortAnswerer {
 public:
  EmulatedCard() = default;
  ~EmulatedCard() override;
  EmulatedCard(const EmulatedCard&) = delete;
  EmulatedCard& operator=(const EmulatedCard&) = delete;

  // configPath "" = the virtual card's built-in default. logFd < 0: no log.
  // cost: the supervisor's own per access.
  bool Open(const std::string& configPath, int logFd, AccessCost cost, std::string& error);

  std::uint8_t In(std::uint16_t port, const AccessTime& at) override;
  void Out(std::uint16_t port, std::uint8_t value, const AccessTime& at) override;
  void Note(std::uint64_t stampNs, const std::string& text) override;
  // Lets the log's writer run: after the program's process is forked.
  void StartLog() { log_.Start(); }
  // The waits before each access (ns) that the answering card's clock takes
  // instead of the estimate, as long as they last.
  void FollowWaits(std::vector<std::uint64_t> waitsNs) { followed_ = std::move(waitsNs); }

 private:
  void Log(std::uint64_t stampNs, const char* text, std::size_t length);
  void Apply(const AccessTime& at);
  void LogBreaks(std::uint64_t stampNs);

  std::unique_ptr<sim::VirtualCard> answering_, real_, corrected_;
  StampClock waitTimes_, realTimes_, correctedTimes_;
  AccessCost cost_;
  std::uint64_t costSoFar_ = 0;  // of every access before this one
  std::uint64_t lastStampNs_ = 0;
  std::uint64_t lastHeldNs_ = 0;
  std::uint64_t lastCostNs_ = 0;
  std::uint64_t waitNs_ = 0;  // the program's waits so far
  std::vector<std::uint64_t> followed_;
  std::size_t accessIndex_ = 0;
  AccessLog log_;
};

}  // namespace vk::emulated_bus
