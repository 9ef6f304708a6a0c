#pragma once
// The virtual programmer card as a port bus, for the console and for tests.
//
// Tests of other subsystems build it from a CardConfig, drive it through
// Out/In (or attach it as the card bus), and look at the chips:
//
//   platform::VirtualClock clock;          // the card and Delay100us read it
//   platform::UseClock(&clock);
//   sim::VirtualCard card(sim::CardConfig::For(sim::AdapterKind::Standard,
//                                              sim::FindChipKind("27C512")));
//   card.Eprom(1)->SetCell(0x100, 0x12);   // preload
//   ... run the console code against card ...
//   EXPECT_EQ(card.Eprom(1)->Cell(0x200), 0x34);   // what the chip holds
//   card.Eprom(1)->pulseCount();           // pulses that reached it
//
// Faults go into the CardConfig's SocketConfig (faults, fails, kind nullptr
// for an empty socket) before the card is built. With an empty stateDir (the
// default of CardConfig) contents live in memory only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/port_bus.h"
#include "sim/adapter_model.h"
#include "sim/card_config.h"
#include "sim/electrical_log.h"
#include "sim/eprom_chip.h"
#include "sim/gal_chip.h"

namespace vk::sim {

class EpromAdapter;

class VirtualCard final : public platform::PortBus {
 public:
  // Loads the chips' contents from their files (when config.stateDir is set);
  // a bad contents file leaves that chip erased and sets error().
  explicit VirtualCard(const CardConfig& config);
  ~VirtualCard() override;  // saves changed contents
  VirtualCard(const VirtualCard&) = delete;
  VirtualCard& operator=(const VirtualCard&) = delete;

  void Out(std::uint16_t port, std::uint8_t value) override;
  std::uint8_t In(std::uint16_t port) override;
  void NoteWait(std::uint16_t units) override { electrical_.NoteWait(units); }
  // The electrical breaks of the last access, for the trace.
  std::size_t TakeTraceNote(char* line) override;
  // The emergency exit's reset: its last write (0 to base+5) puts the chips'
  // contents in place by renames alone; nothing else happens in the handler.
  void OutFromSignal(std::uint16_t port, std::uint8_t value) override;

  // Re-read configPath whenever base+7 is read while no supply is switched on
  // (text: the contents it was last read with); a bad or unreadable file is
  // ignored and the card keeps its configuration.
  void WatchConfigFile(std::string configPath, std::string text);
  // Let the card switch the active clock to its own virtual clock while its
  // configuration says speed = instant (and back to the clock that was active
  // when this was called); at real speed its checks judge pulses by the waits.
  void ManageClock();

  const CardConfig& config() const { return config_; }
  // "" when every contents file was good (CP437).
  const std::string& error() const { return error_; }

  // Socket 1 .. 8 of an EPROM adapter; nullptr when empty or not there.
  EpromChip* Eprom(int socket);
  // The GAL adapter's chip; nullptr when empty or not a GAL adapter.
  GalChip* Gal();
  // The ".pending" files beside the chips' contents files: what a programming
  // that was cut short (SIGKILL, a power loss) had put into the chip. Only
  // ordinary files count.
  std::vector<std::string> InterruptedProgrammings() const;
  // Puts each of them in place of its contents file and reads the chips
  // again, so that they hold the cells they took; false with a message
  // (CP437) when one could not be put in place.
  bool RecoverInterruptedProgrammings(std::string& error);
  // Writes the contents of changed chips now (also done at power-down);
  // false, and counted, when one could not be written.
  bool SaveContents();
  // The saves that failed since the card was opened.
  unsigned saveFailures() const { return saveFailures_; }
  // The times, since the card was opened, that a chip was programmed without
  // its cells kept current beside its contents file (crash protection off),
  // and the contents file of the last.
  unsigned crashProtectionLosses() const;
  std::string lastUnprotectedContents() const;
  // Every electrical break since the card was opened (it outlives a change of
  // adapter).
  const ElectricalLog& electrical() const { return electrical_; }
  // A front end that has told of a job's breaks: the next job's are noted
  // afresh, also where they repeat the last one's.
  void StartElectricalRecordOver() { electrical_.StartOver(); }
  void AllowPulseSlack(std::uint64_t slackNs) { electrical_.AllowPulseSlack(slackNs); }

 private:
  void Reload();
  void ApplyClock();
  void Plug(std::unique_ptr<AdapterModel> adapter);

  CardConfig config_;
  ElectricalLog electrical_;  // before adapter_: the adapters record into it
  std::unique_ptr<AdapterModel> adapter_;
  // The same adapter when it is an EPROM adapter: its accesses are called
  // directly (they are inline), not through the adapter interface.
  EpromAdapter* eprom_ = nullptr;
  std::string error_;
  std::string configPath_;
  std::string configText_;
  // The card's own latches outlive a change of adapter.
  std::uint8_t latch_[8] = {};
  unsigned saveFailures_ = 0;
  unsigned earlierPendingFailures_ = 0;  // of the adapters plugged before this one
  std::string earlierUnprotected_;
  bool manageClock_ = false;
  platform::Clock* outerClock_ = nullptr;
  platform::VirtualClock clock_;
};

}  // namespace vk::sim
