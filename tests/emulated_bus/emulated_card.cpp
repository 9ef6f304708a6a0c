#include "emulated_bus/emulated_card.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/cp437.h"
#include "platform/port_bus.h"
#include "sim/card_config.h"
#include "sim/chip_kind.h"

namespace vk::emulated_bus {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPulseLength = "violation pulse-length ";

// The break without its measured length ("... by out 0x284 0x48 1234 us"),
// so that the two cards' lines for the same pulse compare equal.
std::string_view WithoutLength(std::string_view line) {
  if (line.size() > 3 && line.substr(line.size() - 3) == " us") {
    const std::size_t space = line.rfind(' ', line.size() - 4);
    if (space != std::string_view::npos) return line.substr(0, space);
  }
  return line;
}

std::vector<std::string> TakeLines(sim::VirtualCard& card) {
  std::vector<std::string> lines;
  char line[platform::PortBus::kTraceNoteMax];
  while (std::size_t length = card.TakeTraceNote(line)) lines.emplace_back(line, length);
  return lines;
}

// The second card keeps its chips' contents in a private copy, so that its
// saves never touch the files the first card answers from.
bool CopyContents(const sim::CardConfig& from, sim::CardConfig& to, fs::path& dir, std::string& error) {
  to = from;
  if (from.stateDir.empty()) return true;
  char pattern[] = "/tmp/vk-emulated-bus-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    error = std::string("no private directory for the second card: ") + std::strerror(errno);
    return false;
  }
  dir = pattern;
  to.stateDir = dir.string();
  for (int socket = 1; socket <= sim::SocketCount(from.adapter); ++socket) {
    sim::SocketConfig& s = to.sockets[static_cast<std::size_t>(socket - 1)];
    if (!s.kind) continue;
    s.contentsFile = "socket" + std::to_string(socket) + (sim::IsGal(*s.kind) ? ".gal" : ".bin");
    const std::string source = sim::ContentsPath(from, socket);
    std::error_code ec;
    if (!fs::exists(source, ec)) continue;
    fs::copy_file(source, sim::ContentsPath(to, socket), ec);
    if (ec) {
      error = "cannot copy " + source + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

EmulatedCard::~EmulatedCard() {
  // The cards save their contents as they go; the private copy goes after them.
  corrected_.reset();
  card_.reset();
  platform::UseClock(nullptr);
  std::error_code ec;
  if (!correctedState_.empty()) fs::remove_all(correctedState_, ec);
}

bool EmulatedCard::Open(const std::string& configPath, int logFd, std::uint64_t accessCostNs, std::string& error) {
  sim::CardConfig config;
  if (!configPath.empty()) {
    std::string text;
    if (!sim::LoadCardConfig(configPath, config, text, error)) {
      error = platform::Utf8(error);
      return false;
    }
  }
  // The program waits on the real clock: the card must live on it too.
  config.instant = false;
  sim::CardConfig second;
  if (!CopyContents(config, second, correctedState_, error)) return false;
  platform::UseClock(&realTimes_);
  card_ = std::make_unique<sim::VirtualCard>(config);
  if (!card_->error().empty()) {
    error = platform::Utf8(card_->error());
    return false;
  }
  platform::UseClock(&correctedTimes_);
  corrected_ = std::make_unique<sim::VirtualCard>(second);
  logFd_ = logFd;
  accessCostNs_ = accessCostNs;
  char line[64];
  const int n = std::snprintf(line, sizeof line, "access-cost %llu", static_cast<unsigned long long>(accessCostNs));
  Log(platform::RawMonotonicNs(), line, static_cast<std::size_t>(n));
  return true;
}

void EmulatedCard::Apply(std::uint64_t stampNs) {
  realTimes_.Set(stampNs);
  const std::uint64_t taken = accessCostNs_ * accesses_;
  correctedTimes_.Set(stampNs > taken ? stampNs - taken : 0);
  ++accesses_;
}

std::uint8_t EmulatedCard::In(std::uint16_t port, std::uint64_t stampNs) {
  Apply(stampNs);
  platform::UseClock(&correctedTimes_);
  corrected_->In(port);
  platform::UseClock(&realTimes_);
  const std::uint8_t value = card_->In(port);
  char line[platform::kPortEventLineMax];
  Log(stampNs, line, platform::FormatPortEventInto({platform::PortEvent::Kind::In, port, value}, line));
  return value;
}

void EmulatedCard::Out(std::uint16_t port, std::uint8_t value, std::uint64_t stampNs) {
  Apply(stampNs);
  platform::UseClock(&correctedTimes_);
  corrected_->Out(port, value);
  platform::UseClock(&realTimes_);
  card_->Out(port, value);
  char line[platform::kPortEventLineMax];
  Log(stampNs, line, platform::FormatPortEventInto({platform::PortEvent::Kind::Out, port, value}, line));
  LogBreaks(stampNs);
}

void EmulatedCard::LogBreaks(std::uint64_t stampNs) {
  const std::vector<std::string> real = TakeLines(*card_);
  const std::vector<std::string> corrected = TakeLines(*corrected_);
  for (const std::string& line : real) {
    bool counts = true;
    if (std::string_view(line).starts_with(kPulseLength)) {
      counts = false;
      for (const std::string& other : corrected)
        if (WithoutLength(other) == WithoutLength(line)) counts = true;
    }
    if (counts) Log(stampNs, line.data(), line.size());
  }
}

void EmulatedCard::Note(std::uint64_t stampNs, const std::string& text) { Log(stampNs, text.data(), text.size()); }

void EmulatedCard::Log(std::uint64_t stampNs, const char* text, std::size_t length) {
  if (logFd_ < 0) return;
  char line[160];
  int n = std::snprintf(line, sizeof line, "%llu ", static_cast<unsigned long long>(stampNs));
  if (length > sizeof line - static_cast<std::size_t>(n) - 1) length = sizeof line - static_cast<std::size_t>(n) - 1;
  std::memcpy(line + n, text, length);
  line[static_cast<std::size_t>(n) + length] = '\n';
  // One write a line: the log stays whole when the supervisor is killed.
  ssize_t ignored = ::write(logFd_, line, static_cast<std::size_t>(n) + length + 1);
  (void)ignored;
}

}  // namespace vk::emulated_bus
