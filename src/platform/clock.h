#pragma once
// The monotonic clock that every card timing waits on. The real clock busy-waits
// (never shorter than asked, never sleeping); the virtual clock advances exactly
// by the waits, so tests and the instant virtual card take no real time. The
// virtual card reads the same active clock as Delay100us waits on.
#include <cstdint>

namespace vk::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint64_t NowNs() = 0;
  // Returns no earlier than ns nanoseconds after the call.
  virtual void BusyWaitNs(std::uint64_t ns) = 0;
};

class RealClock final : public Clock {
 public:
  std::uint64_t NowNs() override;
  void BusyWaitNs(std::uint64_t ns) override;
};

class VirtualClock final : public Clock {
 public:
  std::uint64_t NowNs() override { return now_; }
  void BusyWaitNs(std::uint64_t ns) override { now_ += ns; }
  void Advance(std::uint64_t ns) { now_ += ns; }

 private:
  std::uint64_t now_ = 0;
};

// The clock in use; the real clock unless UseClock chose another.
Clock& ActiveClock();
// nullptr goes back to the real clock. The clock must outlive its use.
void UseClock(Clock* clock);

// A real sleep for user-facing durations (speaker tones); not for card timing.
void SleepMs(unsigned ms);

}  // namespace vk::platform
