#pragma once
// The virtual card as a safety oracle: the electrical rules a real chip would
// suffer from if the card broke them, and the record of each break. The
// adapters judge their decoded pins after every access that changes them and
// record here; a break never changes what the virtual chip does.
//
// Each break is kept once per rule, socket and location (the chip address, a
// GAL's row) with the access that caused it. A trace takes the breaks made
// by the last access as lines "violation RULE socketN at 0xADDRESS by out
// 0xPORT 0xVALUE" (pulse-length adds the length in microseconds).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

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
};

class ElectricalLog {
 public:
  // The access the adapter is about to see.
  void SetAccess(std::uint16_t port, std::uint8_t value) {
    port_ = port;
    value_ = value;
  }
  // Keeps the break unless this rule already broke at this socket and place.
  void Record(Rule rule, int socket, std::uint32_t location, std::uint64_t pulseNs = 0);

  const std::vector<Violation>& all() const { return all_; }

  // The next break not yet taken as a trace line, written into line (which
  // holds kLineMax bytes); returns its length, 0 when none is left.
  static constexpr std::size_t kLineMax = platform::PortBus::kTraceNoteMax;
  std::size_t TakeLine(char* line);

 private:
  std::vector<Violation> all_;
  std::unordered_set<std::uint64_t> seen_;
  std::size_t taken_ = 0;
  std::uint16_t port_ = 0;
  std::uint8_t value_ = 0;
};

// The trace line of a break (no line end).
std::size_t FormatViolation(const Violation& v, char* line);

}  // namespace vk::sim
