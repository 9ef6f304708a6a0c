#include "card/card_ports.h"
#include "eprom/buffer_words.h"
#include "eprom/eprom_protocol.h"
#include "eprom/operation_runs.h"
#include "eprom/operation_texts.h"
#include "eprom/poll_abort.h"
#include "eprom/scan_chip.h"

namespace vk {

namespace {

void ReportScanFailure(EpromRun& run, ScanKind kind, int socket) {
  const bool wide = run.job.wide();
  switch (kind) {
    case ScanKind::BlankTest:
      run.report.SetMessage(socket, NotErasedText());
      run.report.SetDetail(socket, wide ? BlankDetail16(run.values) : BlankDetail8(run.values));
      break;
    case ScanKind::Read:
      // The chip did not read the same twice; the data stay in the buffer.
      run.report.SetMessage(socket, DefectiveText());
      break;
    case ScanKind::Verify:
      run.report.SetMessage(socket, DiffersText());
      run.report.SetDetail(socket, wide ? WordDetail16(run.values) : VerifyDetail8(run.values));
      break;
  }
  Beep();
}

}  // namespace

EpromOperationResult RunScanOperation(ScanKind kind, const EpromJob& job, DataBuffer& buffer, OperationReport& report) {
  EpromOperationResult result;
  if (!EpromTypeDrivable(job)) return result;
  result.ran = true;

  EpromRun run(job, buffer, report);
  OperationValues& v = run.values;
  const bool gang = job.gang();
  v.abortRequested = false;
  v.bufferStep = BufferStep(job);

  PowerUpForReading(job.geometry, static_cast<std::uint32_t>(job.epromStart));

  std::uint16_t sockets = 1;
  int lastSocket = 1;
  if (gang) {
    sockets = job.socketMask;
    if (sockets == 0) {
      ResetCard();
      return result;
    }
    // A read fills one buffer image, so only socket 1 is read.
    lastSocket = kind == ScanKind::Read ? 1 : 8;
  }
  for (int s = 1; s <= lastSocket; ++s) ResetLogView(run, s);

  for (int s = 1; s <= lastSocket && !v.abortRequested; ++s) {
    const auto bit = static_cast<std::uint16_t>(1u << (s - 1));
    if (!(sockets & bit)) continue;
    if (kind == ScanKind::Read)
      ScanChip(run, ScanKind::Read, s);
    else if (kind == ScanKind::BlankTest)
      v.operationFailed = !ScanChip(run, ScanKind::BlankTest, s);
    // A read is always checked by a second pass against what it stored.
    if (!v.abortRequested && kind != ScanKind::BlankTest) v.operationFailed = !ScanChip(run, ScanKind::Verify, s);
    if (v.abortRequested) break;
    if (v.operationFailed) {
      ReportScanFailure(run, kind, s);
      result.failedSockets |= bit;
    } else {
      report.SetMessage(s, PassedText());
      result.passedSockets |= bit;
    }
  }

  ResetCard();
  result.aborted = v.abortRequested;
  result.reached = v.epromAddress;
  report.SetStatus(result.aborted ? AbortStatusText() : std::string());
  if (kind == ScanKind::Read) report.BufferChanged();
  return result;
}

}  // namespace vk
