/*
 * Holds the clock selection all callers share, starting with the real clock.
 */
#include "platform/clock.h"

namespace vk::platform {

RealClock realClock;
Clock* activeClock = &realClock;

void UseClock(Clock* clock) { activeClock = clock ? clock : &realClock; }

void SleepMs(unsigned ms) {
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  // An interrupted nanosleep leaves the remaining time in ts, so the next pass sleeps only that.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

}  // namespace vk::platform
