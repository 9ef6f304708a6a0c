#pragma once
// The virtual card as a safety oracle: the electrical rules a real chip would
// suffer from if the card broke them, and the record of each break. The
// adapters judge their decoded pins after every access that changes them and
// record here; a break never changes what the virtual chip does.
//
// Each break is noted once per rule, socket and location (the chip address, a
// GAL's row) with the access that caused it: counted always, kept in full for
// the first kKeptPerRule places of each rule and socket (a wrong chip in the
// socket breaks a rule at every address; memory stays bounded). A trace takes
// every break made by the last access as a line "violation RULE socketN at
// 0xADDRESS by out 0xPORT 0xVALUE" (pulse-length adds the length in
// microseconds, an accepted break the word "accepted").
//
// Pulse lengths are judged on the active clock, except at real speed under
// the front ends: there they are the waits the program gave (NoteWait), as
// the host's scheduling stretches the time between two port writes at random
// and that is no fault of the protocol or the type.
//
// An accepted break is one the adapter's own wiring makes and a chip takes
// no harm from (the gang adapter's 2716 frame); the adapter marks it when it
// records it. Accepted breaks are noted apart from the others: an accepted
// break at a place never hides another break of that rule there.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/port_bus.h"

namespace vk::sim {

enum class Rule : std::uint8_t {
  SupplyOrder,     // programming voltage at a chip while the card's supply is off
  DisabledSocket,  // programming voltage at a chip whose supply position the mode leaves off
  VppPin,          // programming voltage on a pin of the chip that is not its VPP pin
  VppLevel,        // programming voltage above the chip's rating
  VccLevel,        // 6 V programming supply on a chip rated for 5 V only
  Contention,      // the card drives the data lines while the chip's outputs are enabled
  UnstableInput,   // address, data or power changes while a programming pulse lasts
  SetupHold,       // address, data or power changes in the access that starts or ends a pulse
  PulseLength,     // a programming pulse outside the kind's range
};
inline constexpr int kRuleCount = 9;

// "supply-order", "disabled-socket", "vpp-pin", "vpp-level", "vcc-level",
// "contention", "unstable-input", "setup-hold", "pulse-length".
std::string_view RuleName(Rule rule);

struct Violation {
  Rule rule;
  int socket;  // 1 .. 8
  std::uint32_t location;
  std::uint16_t port;  // the access that caused it
  std::uint8_t value;
  std::uint64_t pulseNs;  // pulse-length only
  bool accepted;
};

class ElectricalLog {
 public:
  static constexpr std::size_t kKeptPerRule = 32;
  static constexpr std::uint32_t kLocations = 0x40000;  // the largest chip's cells
  static constexpr int kSockets = 8;

  // The access the adapter is about to see.
  void SetAccess(std::uint16_t port, std::uint8_t value) {
    port_ = port;
    value_ = value;
  }
  // The time pulses are judged by (see above).
  void JudgeByWaits(bool on) { byWaits_ = on; }
  void NoteWait(std::uint16_t units) { waitedNs_ += std::uint64_t{units} * 100'000; }
  // The waits the program gave since the card was opened.
  std::uint64_t waitedNs() const { return waitedNs_; }
  std::uint64_t JudgedNowNs() const { return byWaits_ ? waitedNs_ : platform::ActiveNowNs(); }
  // A card whose clock knows the times only to within slackNs (a card behind
  // an emulated bus) lets pulses be that much longer.
  void AllowPulseSlack(std::uint64_t slackNs) { slackNs_ = slackNs; }
  std::uint64_t pulseSlackNs() const { return slackNs_; }

  // Notes the break unless this rule already broke (accepted or not, as
  // this one) at this socket and place.
  void Record(Rule rule, int socket, std::uint32_t location, std::uint64_t pulseNs = 0, bool accepted = false);

  // A new job begins: every place may be noted again, and the places and the
  // breaks kept start empty; total() and reported() count on, so that a
  // watcher's differences stay right.
  void StartOver();

  // The breaks kept in full, in the order they happened.
  const std::vector<Violation>& kept() const { return kept_; }
  // The places at which the rule broke (accepted) at the socket.
  std::uint32_t places(int socket, Rule rule, bool accepted = false) const {
    return places_[Slot(socket, rule, accepted)];
  }
  // Every break noted, and the latest of them (valid while total() > 0).
  std::uint64_t total() const { return total_; }
  const Violation& latest() const { return latest_; }
  // The breaks noted that are not accepted, and the latest of them (valid
  // while reported() > 0): what a front end warns of.
  std::uint64_t reported() const { return reported_; }
  const Violation& latestReported() const { return latestReported_; }

  // The next break not yet taken as a trace line, written into line (which
  // holds kLineMax bytes); returns its length, 0 when none is left. The last
  // kPendingLines breaks wait to be taken; older ones untaken are dropped.
  static constexpr std::size_t kLineMax = platform::PortBus::kTraceNoteMax;
  static constexpr std::size_t kPendingLines = 64;
  std::size_t TakeLine(char* line);

 private:
  static constexpr std::size_t kSlots = kSockets * kRuleCount * 2;
  static std::size_t Slot(int socket, Rule rule, bool accepted) {
    return (static_cast<std::size_t>(socket - 1) * kRuleCount + static_cast<std::size_t>(rule)) * 2 +
           (accepted ? 1 : 0);
  }

  // Per socket, rule and acceptance, a bit per place, made with the first break there.
  std::array<std::vector<std::uint64_t>, kSlots> seen_;
  std::array<std::uint32_t, kSlots> places_{};
  std::vector<Violation> kept_;
  std::uint64_t total_ = 0;
  Violation latest_{};
  std::uint64_t reported_ = 0;
  Violation latestReported_{};
  std::array<Violation, kPendingLines> pending_{};
  std::uint64_t pendingEnd_ = 0;  // breaks ever put into pending_
  std::uint64_t taken_ = 0;       // of those, taken or dropped
  std::uint16_t port_ = 0;
  std::uint8_t value_ = 0;
  bool byWaits_ = false;
  std::uint64_t waitedNs_ = 0;
  std::uint64_t slackNs_ = 0;
};

// The trace line of a break (no line end).
std::size_t FormatViolation(const Violation& v, char* line);

}  // namespace vk::sim
