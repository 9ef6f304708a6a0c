// The virtual card's own cost on the virtual clock: a whole 27C020 read
// through the ports (CPU per port access), and a program-and-verify of the
// whole chip with quick pulses, as the console drives them.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/clock.h"
#include "sim/virtual_card_model.h"

namespace {

using vk::platform::VirtualClock;
using vk::sim::AdapterKind;
using vk::sim::CardConfig;
using vk::sim::FindChipKind;
using vk::sim::VirtualCard;

// Drives a simulated 27C020 by raw port accesses, once for reading alone and once for programming
// followed by reading. Ports turns each step into writes and reads at offsets from the base
// address, counts them, and lets waits pass on the virtual clock. Each benchmark installs that
// clock before creating the card and uninstalls it at the end, while the clock still exists.
constexpr std::uint16_t kBase = 0x280;
constexpr std::uint32_t kCells = 0x40000;  // 27C020

// Counts the accesses it passes on, and waits on the clock.
class Ports {
 public:
  Ports(VirtualCard& card, VirtualClock& clock) : card_(card), clock_(clock) {}
  void Out(int k, unsigned v) {
    ++accesses;
    card_.Out(static_cast<std::uint16_t>(kBase + k), static_cast<std::uint8_t>(v));
  }
  std::uint8_t In(int k) {
    ++accesses;
    return card_.In(static_cast<std::uint16_t>(kBase + k));
  }
  // One unit is 100 us, so Wait(5000) stands for half a second.
  void Wait(unsigned units) { clock_.BusyWaitNs(std::uint64_t{units} * 100'000); }
  // Sends only the low 16 bits; the bits above travel in the control byte at offset 4. For 0x2ABCD
  // this writes 0xAB and 0xCD, and U gives 2.
  void Address(std::uint32_t a) {
    Out(3, (a >> 8) & 0xFF);
    Out(2, a & 0xFF);
  }
  static unsigned U(std::uint32_t a) { return (a >> 16) & 0xFF; }

  // The read set-up and pass of the 27010/27020 kinds (controlBase 0x04).
  std::uint64_t ReadPass() {
    Out(5, 0x40);
    Out(4, 0xC4);
    Wait(500);
    Address(0);
    Wait(1000);
    Out(4, 0x44);
    Out(4, 0x04);
    Wait(1000);
    std::uint64_t sum = 0;
    for (std::uint32_t a = 0; a < kCells; ++a) {
      Address(a);
      // U is at most 3 for this chip and the control constants have their two lowest bits clear,
      // so the addition never carries into a control bit.
      Out(4, U(a) + 0x04);
      sum += In(1);
    }
    Reset();
    return sum;
  }

  // Algorithm 5 with 0.1 ms pulses, at most 25, no over-programming pulse;
  // false at the first location that does not take its value.
  bool ProgramPass(std::uint8_t (*value)(std::uint32_t)) {
    Out(5, 0x4C);
    Out(6, 0xFF);
    Out(4, 0xC4);
    Wait(5000);
    Address(0);
    Wait(1000);
    Out(4, 0x4C);
    for (std::uint32_t a = 0; a < kCells; ++a) {
      Address(a);
      const std::uint8_t data = value(a);
      // An erased cell already reads 0xFF, so such a location needs no pulse.
      if (data == 0xFF) continue;
      Out(0, data);
      const unsigned u = U(a);
      std::uint8_t seen = 0;
      for (unsigned n = 1;; ++n) {
        Out(4, u + 0x4C);
        Out(4, u + 0x5C);
        // Clearing bit 2 (0x5C to 0x58) for one wait unit forms the pulse; 0x0C then drops bit 6
        // before the read.
        Out(4, u + 0x58);
        Wait(1);
        Out(4, u + 0x5C);
        Out(4, u + 0x4C);
        Out(4, u + 0x0C);
        Wait(1);
        // The last pulse skips the check here because the read after the loop decides the outcome.
        if (n == 25) break;
        seen = In(1);
        if (seen == data) break;
      }
      seen = In(1);
      Out(4, u + 0x0C);
      if (seen != data) return false;
    }
    Out(6, 0xFF);
    Out(4, 0xC4);
    Out(5, 0x40);
    Wait(1000);
    return true;
  }

  void Reset() {
    Out(4, 0);
    Out(2, 0);
    Out(3, 0);
    Out(5, 0);
  }

  std::uint64_t accesses = 0;

 private:
  VirtualCard& card_;
  VirtualClock& clock_;
};

// Takes bits 8 to 15 of the product, so neighbouring addresses differ: 1 gives 0x9E and 2 gives
// 0x3C.
std::uint8_t Pattern(std::uint32_t a) { return static_cast<std::uint8_t>((a * 0x9E37u) >> 8); }

CardConfig Chip27C020() { return CardConfig::For(AdapterKind::Standard, FindChipKind("27C020")); }

void WholeChipRead(benchmark::State& state) {
  VirtualClock clock;
  vk::platform::UseClock(&clock);
  VirtualCard card(Chip27C020());
  for (std::uint32_t a = 0; a < kCells; ++a) card.Eprom(1)->SetCell(a, Pattern(a));
  Ports ports(card, clock);
  for (auto _ : state) benchmark::DoNotOptimize(ports.ReadPass());
  // Inverting the rate gives seconds per access. One pass makes 4 accesses per cell plus 10 for
  // set-up and reset.
  state.counters["ns_per_access"] = benchmark::Counter(static_cast<double>(ports.accesses),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  vk::platform::UseClock(nullptr);
}
BENCHMARK(WholeChipRead)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void WholeChipProgramAndVerify(benchmark::State& state) {
  VirtualClock clock;
  vk::platform::UseClock(&clock);
  std::uint64_t accesses = 0;
  for (auto _ : state) {
    // Programming needs an erased chip, hence a new card in each iteration.
    VirtualCard card(Chip27C020());
    Ports ports(card, clock);
    if (!ports.ProgramPass(Pattern)) state.SkipWithError("a location did not take its value");
    // The odd stride samples 64 cells with varying low address bits.
    for (std::uint32_t a = 0; a < kCells; a += 4099)
      if (card.Eprom(1)->Cell(a) != Pattern(a)) state.SkipWithError("the chip does not hold the data");
    benchmark::DoNotOptimize(ports.ReadPass());
    accesses += ports.accesses;
  }
  state.counters["accesses"] = benchmark::Counter(static_cast<double>(accesses), benchmark::Counter::kAvgIterations);
  vk::platform::UseClock(nullptr);
}
BENCHMARK(WholeChipProgramAndVerify)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
