#include "emulated_bus/emulated_card.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/cp437.h"
#include "platform/port_bus.h"
#include "sim/card_config.h"
#include "sim/chip_kind.h"
#include "emulated_bus/virtual_card_trace.h"

namespace vk::emulated_bus {

namespace {

constexpr std::string_view kPulseLength = "violation pulse-length ";

std::vector<std::string> TakeLines(sim::VirtualCard& card) {
  std::vector<std::string> lines;
  char line[platform::PortBus::kTraceNoteMax];
  while (std::size_t length = card.TakeTraceNote(line)) lines.emplace_back(line, length);
  return lines;
}

}  // namespace

// Every card wait is a whole number of these.
constexpr std::uint64_t kWaitUnitNs = 100'000;
constexpr std::uint64_t kPulseSlackNs = 25'000'000;

EmulatedCard::~EmulatedCard() {
  // The answering card saves its contents as it goes down.
  answering_.reset();
  platform::UseClock(nullptr);
}

bool EmulatedCard::Open(const std::string& configPath, int logFd, AccessCost cost, std::string& error) {
  sim::CardConfig config;
  if (!configPath.empty()) {
    std::string text;
    if (!sim::LoadCardConfig(configPath, config, text, error)) {
      error = platform::Utf8(error);
      return false;
    }
  }
  // The program waits on the real clock: the cards must live on the clocks here.
  config.instant = false;
  platform::UseClock(&waitTimes_);
  answering_ = std::make_unique<sim::VirtualCard>(config);
  if (!answering_->error().empty()) {
    error = platform::Utf8(answering_->error());
    return false;
  }
  // The judges' chips stay in memory: the rules look at pins and times only.
  sim::CardConfig judge = config;
  judge.stateDir.clear();
  platform::UseClock(&realTimes_);
  real_ = std::make_unique<sim::VirtualCard>(judge);
  platform::UseClock(&correctedTimes_);
  corrected_ = std::make_unique<sim::VirtualCard>(judge);
  // One late wake-up (of the supervisor or of the program in its wait) on a
  // busy machine lengthens an interval for all three clocks alike, by 5 ms
  // and more at times (a 3 ms pulse was seen at 8.3 ms at load 30): the
  // judges let a pulse be that much longer, or a stretched pulse would count
  // as an over-programming pulse and throw their count of pulses off. The
  // pulse windows are 5 % wide; the virtual card's own trace judges them
  // exactly, and a break it sees that the bus does not still fails the job.
  for (sim::VirtualCard* card : {answering_.get(), real_.get(), corrected_.get()}) card->AllowPulseSlack(kPulseSlackNs);
  log_.Open(logFd);
  cost_ = cost;
  char line[96];
  const int n = std::snprintf(line, sizeof line, "access-cost port=%llu devport=%llu handling=%llu",
                              static_cast<unsigned long long>(cost.portNs), static_cast<unsigned long long>(cost.devPortNs),
                              static_cast<unsigned long long>(cost.handlingNs));
  Log(platform::RawMonotonicNs(), line, static_cast<std::size_t>(n));
  return true;
}

void EmulatedCard::Apply(const AccessTime& at) {
  const std::uint64_t stampNs = at.stampNs;
  realTimes_.Set(stampNs);
  const std::uint64_t taken = costSoFar_ + at.heldNs;
  correctedTimes_.Set(stampNs > taken ? stampNs - taken : 0);
  const std::uint64_t held = at.heldNs > lastHeldNs_ ? at.heldNs - lastHeldNs_ : 0;
  // The interval holds the wait, the program's own work and the round trip,
  // which is at times much longer than its median (a busy machine wakes the
  // supervisor late), seldom much shorter: half of the median is taken off and
  // the rest rounded down to whole waits.
  if (accessIndex_ < followed_.size())
    waitNs_ += followed_[accessIndex_];
  else if (lastStampNs_ != 0 && stampNs > lastStampNs_ + lastCostNs_ / 2 + held)
    waitNs_ += (stampNs - lastStampNs_ - lastCostNs_ / 2 - held) / kWaitUnitNs * kWaitUnitNs;
  ++accessIndex_;
  lastHeldNs_ = at.heldNs;
  waitTimes_.Set(waitNs_);
  lastStampNs_ = stampNs;
  lastCostNs_ = cost_.Of(at.way);
  costSoFar_ += lastCostNs_;
}

std::uint8_t EmulatedCard::In(std::uint16_t port, const AccessTime& at) {
  Apply(at);
  const std::uint64_t stampNs = at.stampNs;
  platform::UseClock(&correctedTimes_);
  corrected_->In(port);
  platform::UseClock(&realTimes_);
  real_->In(port);
  platform::UseClock(&waitTimes_);
  const std::uint8_t value = answering_->In(port);
  char line[platform::kPortEventLineMax];
  Log(stampNs, line, platform::FormatPortEventInto({platform::PortEvent::Kind::In, port, value}, line));
  return value;
}

void EmulatedCard::Out(std::uint16_t port, std::uint8_t value, const AccessTime& at) {
  Apply(at);
  const std::uint64_t stampNs = at.stampNs;
  platform::UseClock(&correctedTimes_);
  corrected_->Out(port, value);
  platform::UseClock(&realTimes_);
  real_->Out(port, value);
  platform::UseClock(&waitTimes_);
  answering_->Out(port, value);
  char line[platform::kPortEventLineMax];
  Log(stampNs, line, platform::FormatPortEventInto({platform::PortEvent::Kind::Out, port, value}, line));
  LogBreaks(stampNs);
}

void EmulatedCard::LogBreaks(std::uint64_t stampNs) {
  // The answering card's breaks are on estimated times: not reported, but a
  // pulse too long on the real times counts only when the corrected times and
  // the program's waits make it too long as well (the pulse windows are 5 %
  // wide, less than the spread of the supervisor's round trips).
  const std::vector<std::string> waits = TakeLines(*answering_);
  const std::vector<std::string> real = TakeLines(*real_);
  const std::vector<std::string> corrected = TakeLines(*corrected_);
  const auto seenIn = [](const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& other : lines)
      if (WithoutPulseLength(other) == WithoutPulseLength(line)) return true;
    return false;
  };
  for (const std::string& line : real) {
    const bool counts =
        !std::string_view(line).starts_with(kPulseLength) || (seenIn(corrected, line) && seenIn(waits, line));
    if (counts) Log(stampNs, line.data(), line.size());
  }
}

void EmulatedCard::Note(std::uint64_t stampNs, const std::string& text) { Log(stampNs, text.data(), text.size()); }

void EmulatedCard::Log(std::uint64_t stampNs, const char* text, std::size_t length) {
  char line[160];
  int n = std::snprintf(line, sizeof line, "%llu ", static_cast<unsigned long long>(stampNs));
  if (length > sizeof line - static_cast<std::size_t>(n) - 1) length = sizeof line - static_cast<std::size_t>(n) - 1;
  std::memcpy(line + n, text, length);
  line[static_cast<std::size_t>(n) + length] = '\n';
  log_.Add(line, static_cast<std::size_t>(n) + length + 1);
}

}  // namespace vk::emulated_bus
