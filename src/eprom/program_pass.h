#pragma once
// The programming passes: the adaptive pulse train of every location of the
// range, on the standard/16-bit adapter and on the gang adapter.
#include <cstdint>

#include "card/card_ports.h"
#include "eprom/operation_values.h"
#include "settings/chip_type.h"

namespace vk {

// From the job's type; all 16-bit arithmetic.
struct PulseParameters {
  std::uint16_t pulse = 0;         // T, units of 100 us
  std::uint16_t limit = 0;         // N, compared for equality with the pulse count
  std::uint16_t overprogUnit = 0;  // O = T x overprogFactor, cut to 16 bits
};
PulseParameters PulseParametersOf(const ChipType& type);
// Whether a location gets the over-programming pulse: O counts only when it
// is positive as a signed 16-bit number.
bool WantsOverprogramming(const PulseParameters& p);

// Standard and 16-bit adapter, algorithms 1 .. 6 (6 with buffer words).
// False on abort or at the first location that does not take its value.
bool StandardProgramPass(EpromRun& run, const PulseParameters& p);

// Gang adapter, algorithms 1 .. 5, over the sockets in sockets (bit i =
// socket i+1); failing sockets are cleared from it and logged at once. False
// on abort or when no socket is left.
bool GangProgramPass(EpromRun& run, const PulseParameters& p, std::uint16_t& sockets);

// True when every socket in sockets reads back bufferValue.
bool GangCheck(const PassPorts& ports, EpromRun& run, std::uint16_t sockets);
// Drops every socket in sockets that does not read back bufferValue.
void GangDropFailed(const PassPorts& ports, EpromRun& run, std::uint16_t& sockets);

}  // namespace vk
