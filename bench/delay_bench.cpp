// How exactly Delay100us keeps its time on the monotonic clock: each run of
// n x 100 us is measured from outside on the same raw monotonic clock (the
// adjusted one runs a few parts per million apart, which on 100 ms would read
// as an overshoot that is not there), and the counters give the shortest run
// (it must never be below n x 100 us) and the median overshoot.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "card/card_ports.h"
#include "platform/clock.h"

namespace {

void BM_Delay100us(benchmark::State& state) {
  const auto units = static_cast<std::uint16_t>(state.range(0));
  const double asked = units * 100e-6;
  std::vector<double> overshoot;
  vk::platform::RealClock clock;
  for (auto _ : state) {
    const std::uint64_t start = clock.NowNs();
    vk::Delay100us(units);
    overshoot.push_back(static_cast<double>(clock.NowNs() - start) * 1e-9 - asked);
  }
  std::sort(overshoot.begin(), overshoot.end());
  state.counters["min_overshoot_us"] = overshoot.front() * 1e6;
  state.counters["median_overshoot_us"] = overshoot[overshoot.size() / 2] * 1e6;
  state.counters["max_overshoot_us"] = overshoot.back() * 1e6;
}
BENCHMARK(BM_Delay100us)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
