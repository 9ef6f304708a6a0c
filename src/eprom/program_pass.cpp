#include "eprom/program_pass.h"

#include "buffer/data_buffer.h"
#include "card/card_ports.h"
#include "eprom/buffer_words.h"
#include "eprom/eprom_protocol.h"
#include "eprom/operation_texts.h"
#include "eprom/poll_abort.h"
#include "eprom/pulse_sequences.h"

namespace vk {

PulseParameters PulseParametersOf(const ChipType& type) {
  PulseParameters p;
  p.pulse = type.progTime();
  p.limit = type.maxProgCycles();
  // With a pulse of 10 and a factor of 3 the unit is 30, that is 3 ms for each pulse given.
  p.overprogUnit = static_cast<std::uint16_t>(p.pulse * type.overprogFactor());
  return p;
}

// A unit of 0x7FFF still counts; 0x8000 is negative as a signed number and gives no extra pulse.
bool WantsOverprogramming(const PulseParameters& p) { return static_cast<std::int16_t>(p.overprogUnit) > 0; }

namespace {

// Grows with the pulses the location needed: 4 pulses at a unit of 30 wait 120, or 12 ms. The
// product is cut to 16 bits.
std::uint16_t OverprogramWait(const PulseParameters& p, std::uint16_t pulses) {
  return static_cast<std::uint16_t>(pulses * p.overprogUnit);
}

// The context at the pass's first address; MoveContextTo follows each
// location that is pulsed.
PulseContext PassContext(const ChipGeometry& g, std::uint32_t start) {
  PulseContext ctx;
  ctx.highBits = HighAddressBits(start);
  ctx.controlBase = g.controlBase;
  ctx.addressHighSet = g.addressHighSet;
  return ctx;
}

// For address 0x12345 highBits becomes 0x01 and addressHigh 0x23. Must run before the first pulse
// of a location, since the sequences write these values to the ports again.
void MoveContextTo(PulseContext& ctx, std::uint32_t a) {
  ctx.highBits = HighAddressBits(a);
  ctx.addressHigh = static_cast<std::uint8_t>(a >> 8);
}

// One pulse, width in units of 100 us.
void Pulse(const PassPorts& ports, const PulseSequence& seq, const PulseContext& ctx, std::uint16_t width) {
  EmitSteps(ports, seq.on, ctx);
  Delay100us(width);
  EmitSteps(ports, seq.off, ctx);
}

}  // namespace

bool StandardProgramPass(EpromRun& run, const PulseParameters& p) {
  const EpromJob& job = run.job;
  const ChipGeometry& g = job.geometry;
  DataBuffer& buffer = run.buffer;
  const PulseSequence& seq = StandardPulseSequence(g.programAlgorithm);
  const bool words = g.programAlgorithm == 6;
  OperationValues& v = run.values;
  const auto start = static_cast<std::uint32_t>(job.epromStart);
  const auto end = static_cast<std::uint32_t>(job.epromEnd);

  const PassPorts ports;
  PulseContext ctx = PassContext(g, start);
  EmitSteps(ports, seq.before, ctx);
  if (job.epromStart > job.epromEnd) return true;

  const std::uint16_t progressStep = job.progressStep;
  const std::uint16_t step = words ? 2 : v.bufferStep;
  const std::uint16_t erased = words ? 0xFFFF : 0xFF;
  const std::uint8_t ahs = g.addressHighSet;
  const std::uint16_t pulseWidth = p.pulse, limit = p.limit;
  const auto readChip = [words, &ports]() -> std::uint16_t {
    if (!words) return ports.In(1);
    const std::uint8_t low = ports.In(1);
    return static_cast<std::uint16_t>(low | (ports.In(7) << 8));
  };

  for (std::uint32_t a = start;; ++a) {
    v.epromAddress = a;
    if (words)
      PutAddress16(ports, a);
    else
      PutAddress8(ports, a, ahs);
    if (PollDue(run, progressStep) && PollAbort(run, 1)) return false;
    v.bufferValue = words ? ReadWordWithin(buffer, v.bufferAddress) : buffer.Byte(v.bufferAddress);
    if (v.bufferValue != erased) {
      MoveContextTo(ctx, a);
      ports.Out(0, static_cast<std::uint8_t>(v.bufferValue));
      if (words) ports.Out(6, static_cast<std::uint8_t>(v.bufferValue >> 8));
      std::uint16_t n = 0;
      for (;;) {
        Pulse(ports, seq, ctx, pulseWidth);
        ++n;
        if (PollForExit(run, 0x01)) return false;
        Delay100us(kReadBackSettle);
        // With N = 0 the count only meets the limit when it wraps.
        if (n == limit) break;
        if (readChip() == v.bufferValue) break;
      }
      run.report.LocationPulsed(a, n);
      if (WantsOverprogramming(p)) {
        Pulse(ports, seq, ctx, OverprogramWait(p, n));
        Delay100us(kReadBackSettle);
      }
      v.readValue = readChip();
      EmitSteps(ports, seq.after, ctx);
      if (v.readValue != v.bufferValue) return false;
    }
    v.bufferAddress += step;
    ++v.pollCount;
    if (a == end) break;
  }
  return true;
}

// Leaves the last checked socket enabled on base+6, so the caller has to deselect it before the
// next pulse. An empty mask gives true.
bool GangCheck(const PassPorts& ports, EpromRun& run, std::uint16_t sockets) {
  bool allEqual = true;
  for (int s = 1; s <= 8; ++s) {
    if (!(sockets & (1u << (s - 1)))) continue;
    ports.Out(6, SocketEnable(s));
    Delay100us(kSocketSelectSettle);
    if (ports.In(1) != run.values.bufferValue) allEqual = false;
  }
  return allEqual;
}

// Reads each socket again after the last pulse instead of relying on GangCheck, which only tells
// whether all were equal. readValue ends up as that of the last socket read, failed or not.
void GangDropFailed(const PassPorts& ports, EpromRun& run, std::uint16_t& sockets) {
  OperationValues& v = run.values;
  for (int s = 1; s <= 8; ++s) {
    const auto bit = static_cast<std::uint16_t>(1u << (s - 1));
    if (!(sockets & bit)) continue;
    ports.Out(6, SocketEnable(s));
    Delay100us(kSocketSelectSettle);
    v.readValue = ports.In(1);
    if (v.readValue != v.bufferValue) {
      // The following pulses leave the socket out; the check boxes keep its mark.
      sockets = static_cast<std::uint16_t>(sockets & ~bit);
      run.report.SetMessage(s, ProgrammingFailedText());
      run.report.SetDetail(s, DroppedSocketDetail(v));
    }
  }
}

bool GangProgramPass(EpromRun& run, const PulseParameters& p, std::uint16_t& sockets) {
  const EpromJob& job = run.job;
  const ChipGeometry& g = job.geometry;
  const DataBuffer& buffer = run.buffer;
  const PulseSequence& seq = GangPulseSequence(g.programAlgorithm);
  OperationValues& v = run.values;
  const auto start = static_cast<std::uint32_t>(job.epromStart);
  const auto end = static_cast<std::uint32_t>(job.epromEnd);

  const PassPorts ports;
  PulseContext ctx = PassContext(g, start);
  ctx.selected = static_cast<std::uint8_t>(0xFF - sockets);
  EmitSteps(ports, seq.before, ctx);
  if (job.epromStart > job.epromEnd) return true;

  const std::uint16_t progressStep = job.progressStep;
  const std::uint8_t ahs = g.addressHighSet;
  const std::uint16_t pulseWidth = p.pulse, limit = p.limit;
  for (std::uint32_t a = start;; ++a) {
    v.epromAddress = a;
    PutAddress8(ports, a, ahs);
    if (PollDue(run, progressStep) && PollSockets(run, sockets)) return false;
    v.bufferValue = buffer.Byte(v.bufferAddress);
    if (v.bufferValue != 0xFF) {
      MoveContextTo(ctx, a);
      ports.Out(0, static_cast<std::uint8_t>(v.bufferValue));
      std::uint16_t n = 0;
      bool ok = false;
      do {
        Pulse(ports, seq, ctx, pulseWidth);
        ++n;
        if (PollForExit(run, sockets)) return false;
        ok = GangCheck(ports, run, sockets);
        ports.Out(6, 0xFF);
      } while (n != limit && !ok);
      run.report.LocationPulsed(a, n);
      if (WantsOverprogramming(p)) {
        Pulse(ports, seq, ctx, OverprogramWait(p, n));
      }
      GangDropFailed(ports, run, sockets);
      ctx.selected = static_cast<std::uint8_t>(0xFF - sockets);
      EmitSteps(ports, seq.after, ctx);
      if (sockets == 0) return false;
    }
    v.bufferAddress += v.bufferStep;
    ++v.pollCount;
    if (a == end) break;
  }
  return true;
}

}  // namespace vk
