#include "eprom/scan_chip.h"

#include "buffer/data_buffer.h"
#include "card/card_ports.h"
#include "eprom/buffer_words.h"
#include "eprom/eprom_protocol.h"
#include "eprom/operation_texts.h"
#include "eprom/poll_abort.h"

namespace vk {

namespace {

bool ScanChip8(EpromRun& run, ScanKind kind, int socket) {
  const EpromJob& job = run.job;
  const ChipGeometry& g = job.geometry;
  const bool gang = job.gang();
  OperationValues& v = run.values;
  DataBuffer& buffer = run.buffer;

  ResetLogView(run, socket);
  run.report.SetStatus(PassText(kind, false));
  v.bufferAddress = FirstBufferAddress(job);

  const auto start = static_cast<std::uint32_t>(job.epromStart);
  const auto end = static_cast<std::uint32_t>(job.epromEnd);
  const PassPorts ports;
  PutAddress8(ports, start, g.addressHighSet);
  Delay100us(kReadSetupSettle);
  if (gang)
    EnterGangReadMode(g, HighAddressBits(start), socket);
  else
    EnterReadMode(g, HighAddressBits(start));
  Delay100us(kReadSetupSettle);
  if (job.epromStart > job.epromEnd) return true;

  const auto readControl = static_cast<std::uint8_t>(g.controlBase + (gang ? kControlGang : 0));
  const std::uint8_t ahs = g.addressHighSet;
  const std::uint16_t readDelay = run.readDelay;
  const std::uint16_t progressStep = job.progressStep;
  for (std::uint32_t a = start;; ++a) {
    v.epromAddress = a;
    PutAddress8(ports, a, ahs);
    ports.Out(4, static_cast<std::uint8_t>(HighAddressBits(a) + readControl));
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
        v.bufferValue = buffer.Byte(v.bufferAddress);
        buffer.SetByte(v.bufferAddress, value);
        break;
      case ScanKind::Verify:
        v.bufferValue = buffer.Byte(v.bufferAddress);
        if (v.bufferValue != value) return false;
        break;
    }
    v.bufferAddress += v.bufferStep;
    ++v.pollCount;
    if (a == end) break;
  }
  return true;
}

bool ScanChip16(EpromRun& run, ScanKind kind) {
  constexpr int socket = 1;
  const EpromJob& job = run.job;
  const ChipGeometry& g = job.geometry;
  OperationValues& v = run.values;
  DataBuffer& buffer = run.buffer;

  ResetLogView(run, socket);
  run.report.SetStatus(PassText(kind, true));
  v.bufferAddress = FirstBufferAddress(job);

  const auto start = static_cast<std::uint32_t>(job.epromStart);
  const auto end = static_cast<std::uint32_t>(job.epromEnd);
  const PassPorts ports;
  PutAddress16(ports, start);
  Delay100us(kReadSetupSettle);
  EnterReadMode(g, HighAddressBits(start));
  Delay100us(kReadSetupSettle);
  if (job.epromStart > job.epromEnd) return true;

  const std::uint8_t readControl = g.controlBase;
  const std::uint16_t readDelay = run.readDelay;
  const std::uint16_t progressStep = job.progressStep;
  for (std::uint32_t a = start;; ++a) {
    v.epromAddress = a;
    PutAddress16(ports, a);
    ports.Out(4, static_cast<std::uint8_t>(HighAddressBits(a) + readControl));
    if (PollDue(run, progressStep) && PollAbort(run, socket)) return false;
    Delay100us(readDelay);
    const std::uint8_t low = ports.In(1);
    const auto value = static_cast<std::uint16_t>(low | (ports.In(7) << 8));
    v.readValue = value;
    switch (kind) {
      case ScanKind::BlankTest:
        if (value != 0xFFFF) return false;
        break;
      case ScanKind::Read:
        v.bufferValue = ReadWordWithin(buffer, v.bufferAddress);
        WriteWordWithin(buffer, v.bufferAddress, value);
        break;
      case ScanKind::Verify:
        v.bufferValue = ReadWordWithin(buffer, v.bufferAddress);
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
  return run.job.wide() ? ScanChip16(run, kind) : ScanChip8(run, kind, socket);
}

}  // namespace vk
