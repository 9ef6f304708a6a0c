/*
 * Walks the chip from epromStart to epromEnd for one socket, putting out each address, waiting,
 * reading the data and then testing, storing or comparing it. ScanChip picks the byte or the word
 * form by the adapter. Both forms keep the current location in run.values, which the caller reads
 * after a failure, so they return at once without advancing. The chip must already be powered, and
 * the range and buffer limits are taken from settings as they stand.
 */
#include "eprom/scan_chip.h"

#include "buffer/data_buffer.h"
#include "card/card_ports.h"
#include "eprom/buffer_words.h"
#include "eprom/eprom_protocol.h"
#include "eprom/operation_texts.h"
#include "eprom/poll_abort.h"
#include "settings/programmer_settings.h"

namespace vk {

namespace {

bool ScanChip8(EpromRun& run, ScanKind kind, int socket) {
  const ChipGeometry& g = settings.currentGeometry;
  const bool gang = settings.gangAdapter;
  OperationValues& v = run.values;

  ResetLogView(run, socket);
  run.report.SetStatus(PassText(kind, false));
  // Mode 2 uses the odd bytes: with buffer start 0x100 and a step of 2, the first three chip
  // locations go with 0x101, 0x103 and 0x105.
  v.bufferAddress = static_cast<std::uint32_t>(settings.bufferStart) + (settings.wideMode == 2 ? 1 : 0);

  const auto start = static_cast<std::uint32_t>(settings.epromStart);
  const auto end = static_cast<std::uint32_t>(settings.epromEnd);
  const PassPorts ports;
  PutAddress8(ports, start, g.addressHighSet);
  Delay100us(kReadSetupSettle);
  if (gang)
    EnterGangReadMode(g, HighAddressBits(start), socket);
  else
    EnterReadMode(g, HighAddressBits(start));
  Delay100us(kReadSetupSettle);
  // A reversed range counts as passed. Without this return the loop would miss its end, as it
  // stops only on equality.
  if (settings.epromStart > settings.epromEnd) return true;

  const auto readControl = static_cast<std::uint8_t>(g.controlBase + (gang ? kControlGang : 0));
  const std::uint8_t ahs = g.addressHighSet;
  const std::uint16_t readDelay = run.readDelay;
  const std::uint16_t progressStep = settings.progressStep;
  // The end is tested at the bottom, after the location is done, so the last address is included
  // and a never has to step beyond it.
  for (std::uint32_t a = start;; ++a) {
    v.epromAddress = a;
    PutAddress8(ports, a, ahs);
    // Port 4 carries the upper address bits together with the read control bits, so it is written
    // anew for each location.
    ports.Out(4, static_cast<std::uint8_t>(HighAddressBits(a) + readControl));
    // PollAbort is called only when a poll is due. An abort returns false like a failed location,
    // and the caller tells them apart by abortRequested.
    if (PollDue(run, progressStep) && PollAbort(run, socket)) return false;
    Delay100us(readDelay);
    const std::uint8_t value = ports.In(1);
    v.readValue = value;
    switch (kind) {
      case ScanKind::BlankTest:
        // The blank test never touches the buffer: its buffer start was not checked.
        if (value != 0xFF) return false;
        break;
      case ScanKind::Read:
        // The old buffer byte is fetched first, so run.values holds it beside the chip's value
        // after the overwrite.
        v.bufferValue = ReadBufferByte(v.bufferAddress);
        WriteBufferByte(v.bufferAddress, value);
        break;
      case ScanKind::Verify:
        v.bufferValue = ReadBufferByte(v.bufferAddress);
        if (v.bufferValue != value) return false;
        break;
    }
    v.bufferAddress += v.bufferStep;
    ++v.pollCount;
    if (a == end) break;
  }
  return true;
}

// Neither wideMode nor bufferStep matters here: each chip address fills two buffer bytes, starting
// at bufferStart itself.
bool ScanChip16(EpromRun& run, ScanKind kind) {
  constexpr int socket = 1;
  const ChipGeometry& g = settings.currentGeometry;
  OperationValues& v = run.values;

  ResetLogView(run, socket);
  run.report.SetStatus(PassText(kind, true));
  v.bufferAddress = static_cast<std::uint32_t>(settings.bufferStart);

  const auto start = static_cast<std::uint32_t>(settings.epromStart);
  const auto end = static_cast<std::uint32_t>(settings.epromEnd);
  const PassPorts ports;
  PutAddress16(ports, start);
  Delay100us(kReadSetupSettle);
  EnterReadMode(g, HighAddressBits(start));
  Delay100us(kReadSetupSettle);
  if (settings.epromStart > settings.epromEnd) return true;

  const std::uint8_t readControl = g.controlBase;
  const std::uint16_t readDelay = run.readDelay;
  const std::uint16_t progressStep = settings.progressStep;
  const auto bufferEnd = static_cast<std::uint32_t>(settings.bufferEnd);
  for (std::uint32_t a = start;; ++a) {
    v.epromAddress = a;
    PutAddress16(ports, a);
    ports.Out(4, static_cast<std::uint8_t>(HighAddressBits(a) + readControl));
    if (PollDue(run, progressStep) && PollAbort(run, socket)) return false;
    Delay100us(readDelay);
    const std::uint8_t low = ports.In(1);
    // Port 1 gives the low byte and port 7 the high byte, so 0x34 and 0x12 become 0x1234.
    const auto value = static_cast<std::uint16_t>(low | (ports.In(7) << 8));
    v.readValue = value;
    switch (kind) {
      case ScanKind::BlankTest:
        if (value != 0xFFFF) return false;
        break;
      case ScanKind::Read:
        v.bufferValue = ReadWordWithin(v.bufferAddress, bufferEnd);
        WriteWordWithin(v.bufferAddress, value, bufferEnd);
        break;
      case ScanKind::Verify:
        v.bufferValue = ReadWordWithin(v.bufferAddress, bufferEnd);
        if (v.bufferValue != value) return false;
        break;
    }
    v.bufferAddress += 2;
    ++v.pollCount;
    if (a == end) break;
  }
  return true;
}

}  // namespace

bool ScanChip(EpromRun& run, ScanKind kind, int socket) {
  return settings.wideAdapter ? ScanChip16(run, kind) : ScanChip8(run, kind, socket);
}

}  // namespace vk
