// The EPROM operations as the console runs them, on the virtual card.
//
// On the real clock (the card at real speed): the wall time of a whole
// operation divided by the sum of the waits the protocol prescribes for it
// (counter wall_per_prescribed; the aim is at most 1.02 for the 27C256): a
// read of the whole chip without and with the slow-read option, and a
// program-and-verify of the first 4 KB with 0.1 ms pulses.
// On the virtual clock: the CPU time of a program-and-verify of a whole
// 27C020, the console's code and the card together, and the console's own
// cost per location of a read pass on a bus that does nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "buffer/data_buffer.h"
#include "card/card_ports.h"
#include "card/operation_report.h"
#include "chips/eprom_kinds.h"
#include "eprom/eprom_operations.h"
#include "platform/clock.h"
#include "settings/chip_type.h"
#include "sim/virtual_card_model.h"

namespace {

using namespace vk;

// Passes everything on to the card and adds up the prescribed waits.
class WaitCounter final : public platform::PortBus {
 public:
  explicit WaitCounter(platform::PortBus& card) : card_(card) {}
  void Out(std::uint16_t port, std::uint8_t value) override { card_.Out(port, value); }
  std::uint8_t In(std::uint16_t port) override { return card_.In(port); }
  void NoteWait(std::uint16_t units) override { units_ += units; }
  std::uint64_t units_ = 0;

 private:
  platform::PortBus& card_;
};

// Nobody watches and nobody aborts.
class NoReport final : public OperationReport {
 public:
  void ResetLog(int) override {}
  void SetMessage(int, const std::string&) override {}
  void SetDetail(int, const std::string&) override {}
  void AdvanceProgress(int) override {}
  void SetStatus(const std::string&) override {}
  bool TakeAbortEvent() override { return false; }
};

struct Chip {
  const char* name;
  int kindNumber;
};
constexpr Chip k27C256{"27C256", 4}, k27C020{"27C020", 7};

// The job the operations run: a type of the kind over the whole chip, as
// the type command makes it current.
EpromJob job;

void UseType(const Chip& chip, std::uint16_t progTime, std::uint16_t maxCycles, std::uint16_t factor) {
  AllocateDataBuffer(4);
  SetPortAddresses(0x280);
  ChipType type;
  type.SetWord(ChipType::kProgTimeOffset, progTime);
  type.SetWord(ChipType::kMaxProgCyclesOffset, maxCycles);
  type.SetWord(ChipType::kOverprogFactorOffset, factor);
  type.SetWord(ChipType::kChipKindOffset, static_cast<std::uint16_t>(chip.kindNumber));
  job = EpromJob{};
  job.typeChosen = true;
  job.type = type;
  job.geometry = kEpromKinds[static_cast<std::size_t>(chip.kindNumber)].geometry;
  job.epromStart = 0;
  job.epromEnd = static_cast<std::int32_t>(job.geometry.lastAddress);
  job.progressStep = static_cast<std::uint16_t>((job.geometry.lastAddress + 1) / 32);
}

EpromOperationResult Run(EpromOperation operation, OperationReport& report) {
  EpromJob j = job;
  j.operation = operation;
  return RunEpromOperation(j, dataBuffer, report);
}

std::uint8_t Pattern(std::uint32_t a) { return static_cast<std::uint8_t>((a * 0x9E37u) >> 8); }

void FillBuffer(std::uint32_t count) {
  for (std::uint32_t a = 0; a < count; ++a) WriteBufferByte(a, Pattern(a));
}

// A fresh card holding chip: erased, or with data for a read.
std::unique_ptr<sim::VirtualCard> FreshCard(const Chip& chip, bool withData) {
  auto card = std::make_unique<sim::VirtualCard>(
      sim::CardConfig::For(sim::AdapterKind::Standard, sim::FindChipKind(chip.name)));
  if (withData)
    for (std::uint32_t a = 0; a < card->Eprom(1)->cells(); ++a) card->Eprom(1)->SetCell(a, Pattern(a));
  return card;
}

// The waits the protocol prescribes for the operation on a fresh card: one
// run on the virtual clock with the waits counted. The timed runs have the
// card attached directly, as the console has it, with nothing in between.
template <class Operation>
double PrescribedSeconds(const Chip& chip, bool withData, Operation operation) {
  platform::VirtualClock clock;
  platform::UseClock(&clock);
  const auto card = FreshCard(chip, withData);
  WaitCounter counter(*card);
  AttachCardBus(&counter);
  operation();
  AttachCardBus(nullptr);
  platform::UseClock(nullptr);
  return static_cast<double>(counter.units_) * 100e-6;
}

// Runs the operation at real speed on a fresh card and reports the ratio of
// wall time to prescribed waits.
template <class Operation>
void MeasureRatio(benchmark::State& state, const Chip& chip, bool withData, Operation operation) {
  const double prescribed = PrescribedSeconds(chip, withData, operation);
  double wall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto card = FreshCard(chip, withData);
    AttachCardBus(card.get());
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const EpromOperationResult result = operation();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (result.failedSockets != 0 || !result.ran) state.SkipWithError("the operation failed");
    wall += took.count();
    AttachCardBus(nullptr);
  }
  state.counters["wall_per_prescribed"] = wall / (prescribed * static_cast<double>(state.iterations()));
  state.counters["prescribed_s"] = prescribed;
}

void BM_ReadWholeChip(benchmark::State& state, Chip chip) {
  UseType(chip, 1, 25, 0);
  const bool slowRead = state.range(0) != 0;
  NoReport report;
  MeasureRatio(state, chip, true, [&] { return Run({EpromOperation::Read, slowRead}, report); });
}
BENCHMARK_CAPTURE(BM_ReadWholeChip, 27C256, k27C256)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ReadWholeChip, 27C020, k27C020)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_ProgramFirst4K(benchmark::State& state, Chip chip) {
  UseType(chip, 1, 25, 0);
  job.epromEnd = 0xFFF;
  FillBuffer(0x1000);
  NoReport report;
  MeasureRatio(state, chip, false, [&] { return Run({EpromOperation::Program}, report); });
}
BENCHMARK_CAPTURE(BM_ProgramFirst4K, 27C256, k27C256)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_ProgramFirst4K, 27C020, k27C020)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ProgramAndVerifyWhole27C020OnTheVirtualClock(benchmark::State& state) {
  platform::VirtualClock clock;
  platform::UseClock(&clock);
  UseType(k27C020, 1, 25, 0);
  FillBuffer(job.geometry.lastAddress + 1);
  NoReport report;
  for (auto _ : state) {
    sim::VirtualCard card(sim::CardConfig::For(sim::AdapterKind::Standard, sim::FindChipKind(k27C020.name)));
    AttachCardBus(&card);
    if (Run({EpromOperation::Program}, report).passedSockets != 1) state.SkipWithError("the chip was not programmed");
    AttachCardBus(nullptr);
  }
  platform::UseClock(nullptr);
}
BENCHMARK(BM_ProgramAndVerifyWhole27C020OnTheVirtualClock)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(3);

// What a whole-chip operation costs beyond its waits, console and card
// together: the operation on the virtual clock, where the waits take no time
// (blank test of an erased chip, read and verify of one holding data). Its
// CPU time over the prescribed waits is what the operation at real speed can
// at best add (counter extra_per_prescribed).
void BM_WholeChipOnTheVirtualClock(benchmark::State& state, Chip chip) {
  const auto kind = static_cast<EpromOperation::Kind>(state.range(0));
  const bool withData = kind != EpromOperation::BlankTest;
  UseType(chip, 1, 25, 0);
  NoReport report;
  if (withData) FillBuffer(job.geometry.lastAddress + 1);
  const auto operation = [&] { return Run({kind}, report); };
  const double prescribed = PrescribedSeconds(chip, withData, operation);
  platform::VirtualClock clock;
  platform::UseClock(&clock);
  const auto card = FreshCard(chip, withData);
  AttachCardBus(card.get());
  for (auto _ : state)
    if (operation().failedSockets != 0) state.SkipWithError("the operation failed");
  AttachCardBus(nullptr);
  platform::UseClock(nullptr);
  state.counters["extra_per_prescribed"] = benchmark::Counter(
      prescribed * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BlankReadVerify(benchmark::internal::Benchmark* b) {
  b->ArgName("blank_read_verify")
      ->Arg(EpromOperation::BlankTest)
      ->Arg(EpromOperation::Read)
      ->Arg(EpromOperation::Verify)
      ->Unit(benchmark::kMillisecond)
      ->MeasureProcessCPUTime();
}
BENCHMARK_CAPTURE(BM_WholeChipOnTheVirtualClock, 27C256, k27C256)->Apply(BlankReadVerify);
BENCHMARK_CAPTURE(BM_WholeChipOnTheVirtualClock, 27C020, k27C020)->Apply(BlankReadVerify);

// The console's own cost per location: a read of a whole 27C020 (its read
// pass and its checking pass) on the empty slot (every read answers 0xFF,
// writes go nowhere) and the virtual clock, so what is left is the passes
// themselves; counted per location of each pass.
void BM_ReadPassOnABusThatDoesNothing(benchmark::State& state) {
  platform::VirtualClock clock;
  platform::UseClock(&clock);
  UseType(k27C020, 1, 25, 0);
  AttachCardBus(nullptr);
  NoReport report;
  for (auto _ : state)
    if (!Run({EpromOperation::Read}, report).ran) state.SkipWithError("the read did not run");
  platform::UseClock(nullptr);
  const auto locations = 2.0 * static_cast<double>(job.geometry.lastAddress + 1);
  state.counters["ns_per_location"] = benchmark::Counter(static_cast<double>(state.iterations()) * locations * 1e-9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadPassOnABusThatDoesNothing)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
