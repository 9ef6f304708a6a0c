#pragma once
// The port steps of the EPROM protocol: power, addresses, read modes and the
// settle times. The operations decide when a step happens; these decide what
// goes to the ports.
#include <cstdint>

#include "card/card_ports.h"
#include "chips/chip_geometry.h"
#include "settings/chip_type.h"

namespace vk {

// Waits in units of 100 us.
constexpr std::uint16_t kPowerUpReadSettle = 500;
constexpr std::uint16_t kReadSetupSettle = 1000;  // after the first address, and after entering read mode
constexpr std::uint16_t kPowerUpProgramSettle = 5000;
constexpr std::uint16_t kFirstProgramAddressSettle = 1000;
constexpr std::uint16_t kPowerDownSettle = 1000;
constexpr std::uint16_t kReadBackSettle = 1;      // after a pulse-off sequence on the standard adapter
constexpr std::uint16_t kSocketSelectSettle = 1;  // after enabling one gang socket
constexpr std::uint16_t kPollSettle = 100;        // after an abort poll that did not abort

// Control bits of base+4.
constexpr std::uint8_t kControlGang = 0x20;
constexpr std::uint8_t kControlOutputHigh = 0x40;
constexpr std::uint8_t kControlStandby = 0xC0;

// Address bits 16 and up, as they land in the control value.
inline std::uint8_t HighAddressBits(std::uint32_t a) { return static_cast<std::uint8_t>(a >> 16); }

// base+6 value that enables gang socket 1 .. 8 alone.
inline std::uint8_t SocketEnable(int socket) { return static_cast<std::uint8_t>(0xFF - (1u << (socket - 1))); }

// 12.5 V 0, 21 V 2, 25 V 3. A level outside 0 .. 2 (a damaged type record)
// gives 0, the lowest voltage, rather than an undefined switch pattern.
std::uint8_t VppCode(std::uint16_t vppLevel);
// 5 V 0x00, 6 V 0x80; anything else 5 V.
std::uint8_t VccCode(std::uint16_t vccProg);
std::uint8_t ProgramPowerValue(const ChipGeometry& geometry, const ChipType& type);

inline void PutAddress8(const PassPorts& ports, std::uint32_t a, std::uint8_t addressHighSet) {
  ports.Out(3, static_cast<std::uint8_t>(((a >> 8) & 0xFF) | addressHighSet));
  ports.Out(2, static_cast<std::uint8_t>(a));
}
inline void PutAddress16(const PassPorts& ports, std::uint32_t a) {
  ports.Out(3, static_cast<std::uint8_t>(a >> 8));
  ports.Out(2, static_cast<std::uint8_t>(a));
}

// Supply on, chip in standby; the 50 ms settle included.
void PowerUpForReading(const ChipGeometry& geometry, std::uint32_t epromStart);
// Standard and 16-bit adapter: outputs off, then on.
void EnterReadMode(const ChipGeometry& geometry, std::uint8_t highBits);
// Gang adapter: socket 1 .. 8 alone, then the read control value.
void EnterGangReadMode(const ChipGeometry& geometry, std::uint8_t highBits, int socket);

// Programming voltage and supply on, no socket, standby; the 500 ms settle included.
void PowerUpForProgramming(const ChipGeometry& geometry, const ChipType& type, std::uint32_t epromStart, bool gang);
// Programming voltage off, reading supply on; the 100 ms settle included.
void PowerDownAfterProgramming(const ChipGeometry& geometry, std::uint32_t epromStart, bool gang);

}  // namespace vk
