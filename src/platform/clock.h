#pragma once
// The monotonic clock that every card timing waits on. The real clock busy-waits
// (never shorter than asked, never sleeping); the virtual clock advances exactly
// by the waits, so tests and the instant virtual card take no real time. The
// virtual card reads the same active clock as Delay100us waits on.
//
// On the real clock a card wait reads the clock and spins inline: after a long
// wait the caches and address translations of everything the spin did not touch
// are cold on a shared machine, and each cold line between the port access and
// the wait's first clock read (or its last one and the next port access) would
// be added to the wait.
#include <time.h>

#include <cstdint>

namespace vk::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint64_t NowNs() = 0;
  // Returns no earlier than the clock reads deadlineNs.
  virtual void BusyWaitUntilNs(std::uint64_t deadlineNs) = 0;
  // Returns no earlier than ns nanoseconds after the call.
  void BusyWaitNs(std::uint64_t ns) { BusyWaitUntilNs(NowNs() + ns); }
};

// The raw monotonic clock: the adjusted one may be slewed while a wait runs.
inline std::uint64_t RawMonotonicNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC_RAW, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(ts.tv_nsec);
}

inline void SpinUntilRawNs(std::uint64_t deadlineNs) {
  while (RawMonotonicNs() < deadlineNs) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
}

class RealClock final : public Clock {
 public:
  std::uint64_t NowNs() override { return RawMonotonicNs(); }
  void BusyWaitUntilNs(std::uint64_t deadlineNs) override { SpinUntilRawNs(deadlineNs); }
};

class VirtualClock final : public Clock {
 public:
  std::uint64_t NowNs() override { return now_; }
  void BusyWaitUntilNs(std::uint64_t deadlineNs) override {
    if (now_ < deadlineNs) now_ = deadlineNs;
  }
  void Advance(std::uint64_t ns) { now_ += ns; }

 private:
  std::uint64_t now_ = 0;
};

extern RealClock realClock;
extern Clock* activeClock;

// The clock in use; the real clock unless UseClock chose another.
inline Clock& ActiveClock() { return *activeClock; }
// nullptr goes back to the real clock. The clock must outlive its use.
void UseClock(Clock* clock);

// The active clock's time and wait, without a call when it is the real clock.
inline std::uint64_t ActiveNowNs() {
  Clock* clock = activeClock;
  return clock == &realClock ? RawMonotonicNs() : clock->NowNs();
}
inline void ActiveBusyWaitUntilNs(std::uint64_t deadlineNs) {
  Clock* clock = activeClock;
  if (clock == &realClock)
    SpinUntilRawNs(deadlineNs);
  else
    clock->BusyWaitUntilNs(deadlineNs);
}

// A real sleep for user-facing durations (speaker tones); not for card timing.
void SleepMs(unsigned ms);

}  // namespace vk::platform
