#pragma once
// The pulse sequences of the programming algorithms, as data: per algorithm
// the value written before the first address, the pulse-on and pulse-off
// sequences around the pulse wait, and the value written after the final
// check of a location.
#include <array>
#include <cstdint>

#include "card/card_ports.h"

namespace vk {

struct PulseStep {
  enum class Port : std::uint8_t { Control, AddressHigh, Sockets };
  enum class Add : std::uint8_t {
    Nothing,      // value as it stands
    High,         // + address bits 16 and up
    Base,         // + controlBase
    HighAndBase,  // + both
    PulseLine,    // address-high byte with bit 6 low (value unused)
    RestLine,     // address-high byte OR addressHighSet (value unused)
    Selected,     // the gang sockets in use, S (value unused)
  };
  Port port;
  Add add;
  std::uint8_t value;
};

struct StepList {
  std::array<PulseStep, 6> steps;
  std::uint8_t count;
};

struct PulseSequence {
  StepList before, on, off, after;
};

// What the steps are filled in with at one location.
struct PulseContext {
  std::uint8_t highBits = 0;  // address bits 16 and up
  std::uint8_t controlBase = 0;
  std::uint8_t addressHigh = 0;  // address bits 8 .. 15
  std::uint8_t addressHighSet = 0;
  std::uint8_t selected = 0xFF;  // S = 0xFF - socketMask
};

// Algorithms 1 .. 6 on the standard and 16-bit adapter.
const PulseSequence& StandardPulseSequence(int algorithm);
// Algorithms 1 .. 5 on the gang adapter.
const PulseSequence& GangPulseSequence(int algorithm);

void EmitSteps(const PassPorts& ports, const StepList& list, const PulseContext& context);

}  // namespace vk
