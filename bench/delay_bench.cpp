// How exactly Delay100us keeps its time on the monotonic clock: each run of
// n x 100 us is measured from outside on the same raw monotonic clock (the
// adjusted one runs a few parts per million apart, which on 100 ms would read
// as an overshoot that is not there), and the counters give the shortest run
// (it must never be below n x 100 us), the median overshoot and the mean one.
// The mean is what a run of many waits loses: on a shared virtual machine it
// is set by the interrupts and the host's time slices that end after a
// wait's deadline, which the plain loop meets alike.
//
// The anchor is the plainest busy wait on the same clock, an inline loop on
// clock_gettime. It runs interleaved with Delay100us (the order swapped every
// iteration), so that both meet the same load on a shared machine.
//
// What the card sees is the time between the port accesses around a wait:
// BM_Delay100usBetweenPortAccesses takes the clock inside the bus's Out, as a
// port write would reach the card, before and after each Delay100us.
//
// Why a long wait comes out longer than a short one on a shared machine:
// BM_PlainBusyWaitAfterColdLine is the plain loop with one read, before its
// first clock read, of a line on a page of its own that nothing else touches.
// After 100 ms of spinning that one read costs a few tenths of a microsecond
// (the line and its address translation are gone); after 1 ms it costs nothing.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "card/card_ports.h"
#include "platform/port_bus.h"

namespace {

std::uint64_t RawNowNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC_RAW, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(ts.tv_nsec);
}

void PlainBusyWait(std::uint16_t units) {
  const std::uint64_t deadline = RawNowNs() + std::uint64_t{units} * 100'000;
  while (RawNowNs() < deadline) {
  }
}

// Overshoot in microseconds of one run of wait(units).
double Overshoot(void (*wait)(std::uint16_t), std::uint16_t units) {
  const std::uint64_t start = RawNowNs();
  wait(units);
  return static_cast<double>(RawNowNs() - start) * 1e-3 - units * 100.0;
}

double Median(std::vector<double>& v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return sum / static_cast<double>(v.size());
}

void BM_Delay100us(benchmark::State& state) {
  const auto units = static_cast<std::uint16_t>(state.range(0));
  std::vector<double> overshoot;
  for (auto _ : state) overshoot.push_back(Overshoot(vk::Delay100us, units));
  state.counters["mean_overshoot_us"] = Mean(overshoot);
  state.counters["median_overshoot_us"] = Median(overshoot);
  state.counters["min_overshoot_us"] = overshoot.front();
  state.counters["max_overshoot_us"] = overshoot.back();
}
BENCHMARK(BM_Delay100us)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime();

// One iteration is a run of each; the Time column is their sum.
void BM_Delay100usBesidePlainBusyWait(benchmark::State& state) {
  const auto units = static_cast<std::uint16_t>(state.range(0));
  std::vector<double> delay, plain;
  bool delayFirst = true;
  for (auto _ : state) {
    if (delayFirst) delay.push_back(Overshoot(vk::Delay100us, units));
    plain.push_back(Overshoot(PlainBusyWait, units));
    if (!delayFirst) delay.push_back(Overshoot(vk::Delay100us, units));
    delayFirst = !delayFirst;
  }
  state.counters["delay_mean_us"] = Mean(delay);
  state.counters["plain_mean_us"] = Mean(plain);
  state.counters["delay_median_us"] = Median(delay);
  state.counters["plain_median_us"] = Median(plain);
  state.counters["delay_min_us"] = delay.front();
  state.counters["plain_min_us"] = plain.front();
}
BENCHMARK(BM_Delay100usBesidePlainBusyWait)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime();

alignas(4096) volatile std::uint64_t coldPage[512];

void PlainBusyWaitAfterColdLine(std::uint16_t units) {
  const std::uint64_t touched = coldPage[0];
  const std::uint64_t deadline = RawNowNs() + std::uint64_t{units} * 100'000 + (touched & 0);
  while (RawNowNs() < deadline) {
  }
}

// Interleaved with the plain loop, as above.
void BM_PlainBusyWaitAfterColdLine(benchmark::State& state) {
  const auto units = static_cast<std::uint16_t>(state.range(0));
  std::vector<double> touching, plain;
  for (auto _ : state) {
    touching.push_back(Overshoot(PlainBusyWaitAfterColdLine, units));
    plain.push_back(Overshoot(PlainBusyWait, units));
  }
  state.counters["cold_line_median_us"] = Median(touching);
  state.counters["plain_median_us"] = Median(plain);
}
BENCHMARK(BM_PlainBusyWaitAfterColdLine)->Arg(10)->Arg(1000)->UseRealTime();

// A bus that notes when each write reaches it.
class StampingBus final : public vk::platform::PortBus {
 public:
  void Out(std::uint16_t, std::uint8_t) override { stamp = RawNowNs(); }
  std::uint8_t In(std::uint16_t) override { return 0xFF; }
  std::uint64_t stamp = 0;
};

void BM_Delay100usBetweenPortAccesses(benchmark::State& state) {
  const auto units = static_cast<std::uint16_t>(state.range(0));
  StampingBus bus;
  vk::AttachCardBus(&bus);
  vk::SetPortAddresses(0x280);
  std::vector<double> overshoot;
  for (auto _ : state) {
    vk::OutPort(4, 0);
    const std::uint64_t before = bus.stamp;
    vk::Delay100us(units);
    vk::OutPort(4, 0);
    overshoot.push_back(static_cast<double>(bus.stamp - before) * 1e-3 - units * 100.0);
  }
  vk::AttachCardBus(nullptr);
  state.counters["median_overshoot_us"] = Median(overshoot);
  state.counters["min_overshoot_us"] = overshoot.front();
  state.counters["max_overshoot_us"] = overshoot.back();
}
BENCHMARK(BM_Delay100usBetweenPortAccesses)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
