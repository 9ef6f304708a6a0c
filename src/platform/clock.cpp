#include "platform/clock.h"

#include <time.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VK_PAUSE() _mm_pause()
#else
#define VK_PAUSE() ((void)0)
#endif

namespace vk::platform {

namespace {
RealClock realClock;
Clock* activeClock = &realClock;
}  // namespace

std::uint64_t RealClock::NowNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC_RAW, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(ts.tv_nsec);
}

void RealClock::BusyWaitNs(std::uint64_t ns) {
  const std::uint64_t deadline = NowNs() + ns;
  while (NowNs() < deadline) VK_PAUSE();
}

Clock& ActiveClock() { return *activeClock; }

void UseClock(Clock* clock) { activeClock = clock ? clock : &realClock; }

void SleepMs(unsigned ms) {
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

}  // namespace vk::platform
