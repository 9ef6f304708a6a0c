#include "card/card_ports.h"
#include "eprom/buffer_words.h"
#include "eprom/eprom_protocol.h"
#include "eprom/operation_runs.h"
#include "eprom/operation_texts.h"
#include "eprom/poll_abort.h"
#include "eprom/program_pass.h"
#include "eprom/scan_chip.h"

namespace vk {

EpromOperationResult RunProgramOperation(const EpromJob& job, DataBuffer& buffer, OperationReport& report) {
  EpromOperationResult result;
  if (!EpromTypeDrivable(job)) return result;
  result.ran = true;

  EpromRun run(job, buffer, report);
  OperationValues& v = run.values;
  const ChipGeometry& g = job.geometry;
  const bool gang = job.gang();
  const bool wide = job.wide();
  const auto start = static_cast<std::uint32_t>(job.epromStart);

  v.abortRequested = false;
  if (gang) {
    for (int s = 1; s <= 8; ++s) ResetLogView(run, s);
  } else {
    ResetLogView(run, 1);
  }
  v.bufferStep = BufferStep(job);
  v.bufferAddress = FirstBufferAddress(job);
  report.SetStatus(ProgrammingStatusText());
  const PulseParameters pulses = PulseParametersOf(job.type);

  PowerUpForProgramming(g, job.type, start, gang);
  PutAddress8(PassPorts(), start, g.addressHighSet);
  Delay100us(kFirstProgramAddressSettle);

  const std::uint16_t checked = gang ? job.socketMask : 1;
  if (gang) {
    std::uint16_t sockets = checked;
    OutPort(6, 0xFF);
    v.operationFailed = !GangProgramPass(run, pulses, sockets);
  } else {
    v.operationFailed = !StandardProgramPass(run, pulses);
  }
  result.reached = v.epromAddress;

  PowerDownAfterProgramming(g, start, gang);
  if (gang) {
    // Dropped sockets are verified again; their final line is the verify's.
    for (int s = 1; s <= 8; ++s)
      if (checked & (1u << (s - 1))) ResetLogView(run, s);
  } else if (!v.operationFailed) {
    ResetLogView(run, 1);
  }

  for (int s = 1; s <= 8 && !v.abortRequested; ++s) {
    const auto bit = static_cast<std::uint16_t>(1u << (s - 1));
    if (!(checked & bit)) continue;
    bool failed = v.operationFailed;
    if (!failed) failed = !ScanChip(run, ScanKind::Verify, s);
    if (v.abortRequested) break;
    if (failed) {
      report.SetMessage(s, ProgrammingFailedText());
      report.SetDetail(s, wide ? WordDetail16(v) : ProgramDetail8(v));
      Beep();
      result.failedSockets |= bit;
    } else {
      report.SetMessage(s, ProgrammedText());
      result.passedSockets |= bit;
    }
  }

  ResetCard();
  result.aborted = v.abortRequested;
  if (result.aborted) result.reached = v.epromAddress;
  report.SetStatus(result.aborted ? AbortStatusText() : std::string());
  return result;
}

}  // namespace vk
