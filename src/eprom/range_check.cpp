#include "eprom/range_check.h"

#include "eprom/eprom_protocol.h"
#include "platform/cp437.h"
#include "platform/hex_text.h"

namespace vk {

std::uint16_t EffectiveWideMode(AdapterKind adapter, std::uint16_t entryMode) {
  // The Modus buttons are there on the standard and the gang adapter only.
  return IsWideAdapter(adapter) || IsGalAdapter(adapter) ? 1 : entryMode;
}

EpromJob WithEntry(EpromJob job, const EpromEntry& entry) {
  job.epromStart = entry.epromStart;
  job.epromEnd = entry.epromEnd;
  // The blank test has no buffer field.
  if (job.operation.kind != EpromOperation::BlankTest) job.bufferStart = entry.bufferStart;
  job.wideMode = EffectiveWideMode(job.adapter, entry.wideMode);
  if (job.gang()) job.socketMask = entry.socketMask;
  return job;
}

std::vector<RangeFault> CheckEpromRange(const EpromJob& job, std::int32_t bufferEnd) {
  if (job.galMode()) return {RangeFault::GalMode};
  const std::uint16_t wideMode = job.wideMode;
  std::vector<RangeFault> faults;

  if (static_cast<std::uint32_t>(job.epromEnd) > job.geometry.lastAddress)
    faults.push_back(RangeFault::EndBeyondChip);
  if (job.epromEnd < job.epromStart) {
    faults.push_back(RangeFault::StartBeyondEnd);
  } else if (job.operation.kind != EpromOperation::BlankTest) {
    // Signed 32-bit as the operator's values may be; the start is taken off once.
    auto e = static_cast<std::uint32_t>(job.epromEnd);
    if (wideMode != 0) e *= 2;
    if (wideMode == 2) e += 1;
    const auto room = static_cast<std::int32_t>(static_cast<std::uint32_t>(bufferEnd) -
                                                static_cast<std::uint32_t>(job.bufferStart));
    const auto needed = static_cast<std::int32_t>(e - static_cast<std::uint32_t>(job.epromStart));
    // The 16-bit adapter's word routine also takes the last word's high byte,
    // which the count above misses for an odd buffer start from chip address 0.
    const std::int64_t lastByte =
        std::int64_t{job.bufferStart} + 2 * (std::int64_t{job.epromEnd} - job.epromStart) + 1;
    if (room < needed || (job.wide() && lastByte > bufferEnd))
      faults.push_back(RangeFault::BufferTooSmall);
  }
  if (job.gang() && VppCode(job.type.vppLevel()) != 0 && BitCount(job.socketMask) > 4)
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

}  // namespace vk
