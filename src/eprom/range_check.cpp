/*
 * Judges an operator's EPROM range before an operation runs and copies it into the shared
 * settings. CheckEpromRange weighs the entry against the geometry, buffer and adapter held in
 * settings and gathers the faults, which RangeFaultText turns into console text. TakeEpromEntry
 * checks nothing itself, so it belongs after a check that came back empty. Both get the Modus
 * value from EffectiveWideMode, so the range is measured in the mode that is later stored.
 */
#include "eprom/range_check.h"

#include "eprom/eprom_protocol.h"
#include "platform/cp437.h"
#include "platform/hex_text.h"
#include "settings/programmer_settings.h"

namespace vk {

namespace {

bool ModusButtonsPresent() { return !settings.wideAdapter && !settings.galMode; }

}  // namespace

std::uint16_t EffectiveWideMode(const EpromEntry& entry) { return ModusButtonsPresent() ? entry.wideMode : 1; }

std::vector<RangeFault> CheckEpromRange(EpromOperation::Kind kind, const EpromEntry& entry) {
  if (settings.galMode) return {RangeFault::GalMode};
  const std::uint16_t wideMode = EffectiveWideMode(entry);
  std::vector<RangeFault> faults;

  // Compared unsigned, so a negative end turns into a huge address and fails here too.
  if (static_cast<std::uint32_t>(entry.epromEnd) > settings.currentGeometry.lastAddress)
    faults.push_back(RangeFault::EndBeyondChip);
  if (entry.epromEnd < entry.epromStart) {
    // With start and end reversed the difference means nothing, so the buffer is not measured.
    faults.push_back(RangeFault::StartBeyondEnd);
  } else if (kind != EpromOperation::BlankTest) {
    // Signed 32-bit as the operator's values may be; the start is taken off once.
    auto e = static_cast<std::uint32_t>(entry.epromEnd);
    // For end 0x1FFF from chip address 0 the last buffer offset is 0x1FFF in mode 0, 0x3FFE in
    // mode 1 and 0x3FFF in mode 2.
    if (wideMode != 0) e *= 2;
    if (wideMode == 2) e += 1;
    const auto room = static_cast<std::int32_t>(static_cast<std::uint32_t>(settings.bufferEnd) -
                                                static_cast<std::uint32_t>(entry.bufferStart));
    const auto needed = static_cast<std::int32_t>(e - static_cast<std::uint32_t>(entry.epromStart));
    // The 16-bit adapter's word routine also takes the last word's high byte,
    // which the count above misses for an odd buffer start from chip address 0.
    const std::int64_t lastByte =
        std::int64_t{entry.bufferStart} + 2 * (std::int64_t{entry.epromEnd} - entry.epromStart) + 1;
    // Start 0, end 0x1FFF, buffer start 1 and bufferEnd 0x3FFF make room and needed both 0x3FFE,
    // yet lastByte is 0x4000, so the second test refuses.
    if (room < needed || (settings.wideAdapter && lastByte > settings.bufferEnd))
      faults.push_back(RangeFault::BufferTooSmall);
  }
  // Tested apart from the range, so this fault can join the ones above.
  if (settings.gangAdapter && VppCode(settings.currentType.vppLevel()) != 0 && BitCount(entry.socketMask) > 4)
    faults.push_back(RangeFault::TooManyGangSockets);
  return faults;
}

const std::string& RangeFaultText(RangeFault fault) {
  static const std::string galMode = platform::Cp437("Im GAL-Modus ist kein Eprom-Leertest möglich!");
  static const std::string endBeyondChip = "End-Adresse > Eprom !";
  static const std::string startBeyondEnd = "Start-Adresse > End-Adresse !";
  static const std::string bufferTooSmall = "End-Adresse > Speicherende !";
  static const std::string tooManySockets = platform::Cp437("Bei diesem Epromtyp max. 4 Stück zulässig!");
  switch (fault) {
    case RangeFault::GalMode: return galMode;
    case RangeFault::EndBeyondChip: return endBeyondChip;
    case RangeFault::StartBeyondEnd: return startBeyondEnd;
    case RangeFault::BufferTooSmall: return bufferTooSmall;
    case RangeFault::TooManyGangSockets: return tooManySockets;
  }
  return galMode;
}

void TakeEpromEntry(EpromOperation::Kind kind, const EpromEntry& entry) {
  settings.epromStart = entry.epromStart;
  settings.epromEnd = entry.epromEnd;
  if (kind != EpromOperation::BlankTest) settings.bufferStart = entry.bufferStart;
  settings.wideMode = EffectiveWideMode(entry);
  if (settings.gangAdapter) settings.socketMask = entry.socketMask;
}

}  // namespace vk
