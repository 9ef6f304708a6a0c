/*
 * Builds the bytes for power (base+5), sockets (base+6) and control (base+4) and writes them in a
 * fixed order, each power change followed by its settle time. Programming is framed by
 * PowerUpForProgramming and PowerDownAfterProgramming, and the latter puts the power port back to
 * the powerIdle level that PowerUpForReading also sets.
 */
#include "eprom/eprom_protocol.h"

namespace vk {

std::uint8_t VppCode(std::uint16_t vppLevel) {
  switch (vppLevel) {
    case 1: return 2;
    case 2: return 3;
    default: return 0;
  }
}

std::uint8_t VccCode(std::uint16_t vccProg) { return vccProg == 1 ? 0x80 : 0x00; }

std::uint8_t ProgramPowerValue(const ChipGeometry& geometry, const ChipType& type) {
  // The parts are added, not ORed: vppLevel 2 and vccProg 1 add 0x03 + 0x80 = 0x83 to
  // powerProgram, so powerProgram must leave those bits clear.
  return static_cast<std::uint8_t>(geometry.powerProgram + VppCode(type.vppLevel()) + VccCode(type.vccProg()));
}

void PowerUpForReading(const ChipGeometry& geometry, std::uint32_t epromStart) {
  OutPort(5, geometry.powerIdle);
  OutPort(4, static_cast<std::uint8_t>(HighAddressBits(epromStart) + geometry.controlBase + kControlStandby));
  Delay100us(kPowerUpReadSettle);
}

void EnterReadMode(const ChipGeometry& geometry, std::uint8_t highBits) {
  const auto read = static_cast<std::uint8_t>(highBits + geometry.controlBase);
  OutPort(4, static_cast<std::uint8_t>(read + kControlOutputHigh));
  OutPort(4, read);
}

void EnterGangReadMode(const ChipGeometry& geometry, std::uint8_t highBits, int socket) {
  OutPort(6, SocketEnable(socket));
  OutPort(4, static_cast<std::uint8_t>(highBits + geometry.controlBase + kControlGang));
}

namespace {
// Standby keeps the gang bit on the gang adapter, so powering up and down does not change the
// adapter's mode.
std::uint8_t StandbyControl(const ChipGeometry& geometry, std::uint32_t epromStart, bool gang) {
  return static_cast<std::uint8_t>(HighAddressBits(epromStart) + geometry.controlBase + kControlStandby +
                                   (gang ? kControlGang : 0));
}
}  // namespace

void PowerUpForProgramming(const ChipGeometry& geometry, const ChipType& type, std::uint32_t epromStart, bool gang) {
  OutPort(5, ProgramPowerValue(geometry, type));
  // A socket is enabled by a 0 bit, so 0xFF selects none while the supply settles.
  OutPort(6, 0xFF);
  OutPort(4, StandbyControl(geometry, epromStart, gang));
  Delay100us(kPowerUpProgramSettle);
}

void PowerDownAfterProgramming(const ChipGeometry& geometry, std::uint32_t epromStart, bool gang) {
  // Sockets and control go to rest before the programming voltage is switched off, so no chip is
  // selected during the change.
  OutPort(6, 0xFF);
  OutPort(4, StandbyControl(geometry, epromStart, gang));
  OutPort(5, geometry.powerIdle);
  Delay100us(kPowerDownSettle);
}

}  // namespace vk
