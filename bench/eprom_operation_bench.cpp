// The EPROM operations as the console runs them, on the virtual card.
//
// On the real clock (the card at real speed): the wall time of a whole
// operation divided by the sum of the waits the protocol prescribed for it in
// the same run (counter wall_per_prescribed; the aim is at most 1.02 for the
// 27C256), each run on its own with its CPU time and a flag when the machine
// took the processor away (counter interfered): a
// read of the whole chip without and with the slow-read option, and a
// program-and-verify of the first 4 KB with 0.1 ms pulses.
// On the virtual clock: the CPU time of a program-and-verify of a whole
// 27C020, the console's code and the card together, and the console's own
// cost per location of a read pass on a bus that does nothing.
#include <benchmark/benchmark.h>
#include <time.h>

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

// The process's CPU time so far.
double ProcessCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs the operation at real speed on a fresh card, attached directly as the
// console has it, and reports the ratio of wall time to the waits the
// protocol prescribed in that same run (the card adds up the waits it is
// told of), with the CPU time beside the wall time. The waits spin: a run
// whose wall time exceeds its CPU time by more than 0.5 % lost the processor
// to something else, and is flagged (counter interfered).
template <class Operation>
void MeasureRatio(benchmark::State& state, const Chip& chip, bool withData, Operation operation) {
  double wall = 0, cpu = 0, prescribed = 0;
  bool interfered = false;
  for (auto _ : state) {
    state.PauseTiming();
    const auto card = FreshCard(chip, withData);
    AttachCardBus(card.get());
    state.ResumeTiming();
    const double cpuStart = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const EpromOperationResult result = operation();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double cpuTook = ProcessCpuSeconds() - cpuStart;
    if (result.failedSockets != 0 || !result.ran) state.SkipWithError("the operation failed");
    wall += took.count();
    cpu += cpuTook;
    interfered = interfered || took.count() > cpuTook * 1.005;
    prescribed += static_cast<double>(card->electrical().waitedNs()) * 1e-9;
    AttachCardBus(nullptr);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["wall_per_prescribed"] = wall / prescribed;
  state.counters["prescribed_s"] = prescribed / runs;
  state.counters["wall_s"] = wall / runs;
  state.counters["cpu_s"] = cpu / runs;
  state.counters["interfered"] = interfered ? 1 : 0;
}

// Each run of a case on its own (a repetition of one iteration), so that a
// run the machine interfered with is seen as such and not averaged in.
void OneRunEach(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
}

void BM_ReadWholeChip(benchmark::State& state, Chip chip) {
  UseType(chip, 1, 25, 0);
  const bool slowRead = state.range(0) != 0;
  NoReport report;
  MeasureRatio(state, chip, true, [&] { return Run({EpromOperation::Read, slowRead}, report); });
}
BENCHMARK_CAPTURE(BM_ReadWholeChip, 27C256, k27C256)->Arg(0)->Arg(1)->Apply(OneRunEach);
BENCHMARK_CAPTURE(BM_ReadWholeChip, 27C020, k27C020)->Arg(0)->Arg(1)->Apply(OneRunEach);

void BM_ProgramFirst4K(benchmark::State& state, Chip chip) {
  UseType(chip, 1, 25, 0);
  job.epromEnd = 0xFFF;
  FillBuffer(0x1000);
  NoReport report;
  MeasureRatio(state, chip, false, [&] { return Run({EpromOperation::Program}, report); });
}
BENCHMARK_CAPTURE(BM_ProgramFirst4K, 27C256, k27C256)->Apply(OneRunEach);
BENCHMARK_CAPTURE(BM_ProgramFirst4K, 27C020, k27C020)->Apply(OneRunEach);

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
  platform::VirtualClock clock;
  platform::UseClock(&clock);
  const auto card = FreshCard(chip, withData);
  AttachCardBus(card.get());
  for (auto _ : state)
    if (Run({kind}, report).failedSockets != 0) state.SkipWithError("the operation failed");
  AttachCardBus(nullptr);
  platform::UseClock(nullptr);
  // The waits of every timed run, as the card was told of them.
  const double prescribed = static_cast<double>(card->electrical().waitedNs()) * 1e-9;
  state.counters["extra_per_prescribed"] =
      benchmark::Counter(prescribed, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
