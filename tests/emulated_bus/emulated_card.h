#pragma once
// The card behind the emulated bus: the virtual card model, configured from a
// virtual-card file as VELDRASKONIT_SIM is, always at real speed, judging its
// electrical rules on the times the supervisor saw the accesses at. Every
// access goes into the access log with its time stamp, in the trace's format:
//   "<ns> out 0x284 0x48", "<ns> in 0x287 0xFE", "<ns> violation ...".
//
// Each trapped access costs the supervisor's round trip, which lengthens every
// interval between two accesses and never shortens one. Lower bounds are
// therefore judged on the real times. An upper bound (the longest pulse) is
// judged by a second card that sees the same accesses on a clock from which
// the measured cost of every access so far is taken off: a pulse-length break
// counts only when both cards see it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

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

class EmulatedCard {
 public:
  EmulatedCard() = default;
  ~EmulatedCard();
  EmulatedCard(const EmulatedCard&) = delete;
  EmulatedCard& operator=(const EmulatedCard&) = delete;

  // configPath "" = the virtual card's built-in default. logFd < 0: no log.
  // accessCostNs: the supervisor's own cost per access.
  bool Open(const std::string& configPath, int logFd, std::uint64_t accessCostNs, std::string& error);

  std::uint8_t In(std::uint16_t port, std::uint64_t stampNs);
  void Out(std::uint16_t port, std::uint8_t value, std::uint64_t stampNs);
  // A line of the supervisor's own (ioperm, open) with its time stamp.
  void Note(std::uint64_t stampNs, const std::string& text);
  std::uint64_t accesses() const { return accesses_; }

 private:
  void Log(std::uint64_t stampNs, const char* text, std::size_t length);
  void Apply(std::uint64_t stampNs);
  void LogBreaks(std::uint64_t stampNs);

  std::unique_ptr<sim::VirtualCard> card_;       // answers, real times
  std::unique_ptr<sim::VirtualCard> corrected_;  // upper bounds only
  std::filesystem::path correctedState_;
  StampClock realTimes_, correctedTimes_;
  std::uint64_t accessCostNs_ = 0;
  std::uint64_t accesses_ = 0;
  int logFd_ = -1;
};

}  // namespace vk::emulated_bus
