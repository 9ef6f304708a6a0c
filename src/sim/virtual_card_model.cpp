#include "sim/virtual_card_model.h"

#include <sys/stat.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/save_target.h"
#include "sim/contents_file.h"
#include "sim/eprom_adapter.h"
#include "sim/gal_adapter.h"

namespace vk::sim {

namespace {

// The card with no adapter plugged on reads like an empty slot.
class NoAdapter final : public AdapterModel {
 public:
  void Write(int, std::uint8_t) override {}
  std::uint8_t Read(int) override { return 0xFF; }
  bool SaveContents() override { return true; }
  void SaveContentsFromSignal() const override {}
};

// Returns an adapter even when a contents file is bad; error is written only in that case, so a
// caller must pass it in empty and test it afterwards. The constructor keeps such an adapter,
// Reload discards it.
std::unique_ptr<AdapterModel> Build(const CardConfig& config, ElectricalLog& log, std::string& error) {
  std::string problem;
  const AdapterKind kind = config.adapter;
  if (kind == AdapterKind::None) return std::make_unique<NoAdapter>();
  if (kind == AdapterKind::Gal) {
    std::unique_ptr<GalChip> chip;
    const std::string path = ContentsPath(config, 1);
    if (const ChipKind* k = config.sockets[0].kind) {
      chip = std::make_unique<GalChip>(*k);
      if (!path.empty() && !ReadGalImage(path, *chip, problem)) {
        // A bad file is left alone: the chip stays erased and in memory only.
        error = platform::Cp437(problem);
        return std::make_unique<GalAdapter>(std::make_unique<GalChip>(*k), "", log);
      }
    }
    return std::make_unique<GalAdapter>(std::move(chip), path, log);
  }
  std::vector<EpromAdapter::Socket> sockets(static_cast<std::size_t>(SocketCount(kind)));
  for (std::size_t i = 0; i < sockets.size(); ++i) {
    const SocketConfig& sc = config.sockets[i];
    EpromAdapter::Socket& s = sockets[i];
    s.fails = sc.fails;
    if (!sc.kind) continue;
    const int n = static_cast<int>(i) + 1;
    s.contentsPath = ContentsPath(config, n);
    // Each socket gets its own seed, and neighbouring configuration seeds do not overlap: seed 2
    // gives 17 to 24 for sockets 1 to 8, seed 3 starts at 25.
    s.chip = std::make_unique<EpromChip>(*sc.kind, config.seed * 8 + static_cast<std::uint32_t>(n));
    if (!s.contentsPath.empty() && !ReadEpromImage(s.contentsPath, *s.chip, problem)) {
      error = platform::Cp437(problem);
      s.contentsPath.clear();
    }
    s.chip->ApplyFaults(sc.faults);
  }
  return std::make_unique<EpromAdapter>(kind, std::move(sockets), log);
}

}  // namespace

// The adapter is built in the body: error_ must exist before Build writes it.
VirtualCard::VirtualCard(const CardConfig& config) : config_(config) { Plug(Build(config_, electrical_, error_)); }

void VirtualCard::Plug(std::unique_ptr<AdapterModel> adapter) {
  if (adapter_) {
    earlierPendingFailures_ += adapter_->pendingFailures();
    if (adapter_->pendingFailures()) earlierUnprotected_ = adapter_->lastPendingFailure();
  }
  adapter_ = std::move(adapter);
  eprom_ = dynamic_cast<EpromAdapter*>(adapter_.get());
}

std::vector<std::string> VirtualCard::InterruptedProgrammings() const {
  std::vector<std::string> found;
  for (int n = 1; n <= SocketCount(config_.adapter); ++n) {
    const std::string path = ContentsPath(config_, n);
    struct stat st {};
    if (!path.empty() && ::lstat((path + ".pending").c_str(), &st) == 0 && S_ISREG(st.st_mode))
      found.push_back(path + ".pending");
  }
  return found;
}

bool VirtualCard::RecoverInterruptedProgrammings(std::string& error) {
  for (const std::string& pending : InterruptedProgrammings()) {
    const std::string contents = pending.substr(0, pending.size() - std::string_view(".pending").size());
    if (!platform::HoldsReplaceable(contents) || std::rename(pending.c_str(), contents.c_str()) != 0) {
      error = platform::Cp437(pending + " lässt sich nicht an die Stelle von " + contents + " setzen.");
      return false;
    }
  }
  // The chips read their contents files again, with the cells they took.
  std::string problem;
  Plug(Build(config_, electrical_, problem));
  if (!problem.empty()) error = problem;
  return problem.empty();
}

unsigned VirtualCard::crashProtectionLosses() const {
  return earlierPendingFailures_ + (adapter_ ? adapter_->pendingFailures() : 0);
}

std::string VirtualCard::lastUnprotectedContents() const {
  return adapter_ && adapter_->pendingFailures() ? adapter_->lastPendingFailure() : earlierUnprotected_;
}

VirtualCard::~VirtualCard() {
  // Members are destroyed in reverse order, clock_ before adapter_. Dropping the adapter here lets
  // it finish while the card's clock, which may be the active one, still exists.
  adapter_.reset();
  if (manageClock_ && &platform::ActiveClock() == &clock_) platform::UseClock(outerClock_);
}

void VirtualCard::Out(std::uint16_t port, std::uint8_t value) {
  // The unsigned difference rejects ports on both sides with one comparison: with base 0x280, port
  // 0x287 gives 7, while 0x27F wraps to a huge number.
  const unsigned k = static_cast<unsigned>(port - config_.base);
  if (k >= 8) return;
  latch_[k] = value;
  electrical_.SetAccess(port, value);
  if (eprom_)
    eprom_->Write(static_cast<int>(k), value);
  else
    adapter_->Write(static_cast<int>(k), value);
  // Runs for every 0 written, even when the latch already held 0. Out has no result, so a failed
  // save shows only in saveFailures_.
  if (k == 5 && value == 0) SaveContents();
}

void VirtualCard::OutFromSignal(std::uint16_t port, std::uint8_t value) {
  // The reset's last write, as at power-down: what the chips took is put in place.
  if (port == config_.base + 5 && value == 0) adapter_->SaveContentsFromSignal();
}

std::uint8_t VirtualCard::In(std::uint16_t port) {
  const unsigned k = static_cast<unsigned>(port - config_.base);
  if (k >= 8) return 0xFF;
  if (k == 7 && latch_[5] == 0 && !configPath_.empty()) {
    Reload();
    // The base may have moved with the new configuration.
    if (static_cast<unsigned>(port - config_.base) != 7) return 0xFF;
  }
  return eprom_ ? eprom_->Read(static_cast<int>(k)) : adapter_->Read(static_cast<int>(k));
}

std::size_t VirtualCard::TakeTraceNote(char* line) { return electrical_.TakeLine(line); }

void VirtualCard::WatchConfigFile(std::string configPath, std::string text) {
  configPath_ = std::move(configPath);
  configText_ = std::move(text);
}

void VirtualCard::ManageClock() {
  // Taken on the first call only: a second call could find clock_ active and record it as its own
  // way back.
  if (!manageClock_) outerClock_ = &platform::ActiveClock();
  manageClock_ = true;
  ApplyClock();
}

void VirtualCard::ApplyClock() {
  if (!manageClock_) return;
  electrical_.JudgeByWaits(!config_.instant);
  if (config_.instant)
    platform::UseClock(&clock_);
  else if (&platform::ActiveClock() == &clock_)
    platform::UseClock(outerClock_);
}

// Nothing of the current card is replaced until the new file has loaded and its adapter was built
// without error. After a failure configText_ keeps the old text, so the next read of base+7 tries
// again.
void VirtualCard::Reload() {
  CardConfig config;
  std::string text, error;
  if (!LoadCardConfig(configPath_, config, text, error) || text == configText_) return;
  // The new chips read the files the old ones leave behind.
  SaveContents();
  std::unique_ptr<AdapterModel> adapter = Build(config, electrical_, error);
  if (!error.empty()) return;
  Plug(std::move(adapter));
  // The new adapter starts with its own blank latches and is brought up to the card's. The writes
  // go straight to it, so they neither count as port accesses in the log nor trigger a save;
  // base+5 is 0 here, as In requires before it calls Reload.
  for (int k : {0, 2, 3, 4, 5, 6}) adapter_->Write(k, latch_[k]);
  config_ = std::move(config);
  configText_ = std::move(text);
  ApplyClock();
}

EpromChip* VirtualCard::Eprom(int socket) {
  if (!eprom_ || socket < 1 || socket > eprom_->socketCount()) return nullptr;
  return eprom_->socket(socket).chip.get();
}

GalChip* VirtualCard::Gal() {
  auto* adapter = dynamic_cast<GalAdapter*>(adapter_.get());
  return adapter ? adapter->chip() : nullptr;
}

bool VirtualCard::SaveContents() {
  if (adapter_->SaveContents()) return true;
  ++saveFailures_;
  return false;
}

}  // namespace vk::sim
