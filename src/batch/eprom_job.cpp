#include <algorithm>

#include "batch/batch_job.h"
#include "batch/batch_main.h"
#include "batch/batch_report.h"
#include "batch/format_sniffing.h"
#include "batch/image_files.h"
#include "batch/job_result.h"
#include "batch/program_check.h"
#include "batch/serial_job.h"
#include "batch/type_choice.h"
#include "batch/type_listing.h"
#include "eprom/buffer_words.h"
#include "eprom/chip_image.h"
#include "eprom/eprom_operations.h"
#include "eprom/image_fit_check.h"
#include "eprom/range_check.h"
#include "platform/exit_guard.h"

namespace vk::batch {

namespace {

// The differing locations a report lists.
constexpr std::size_t kListed = 8;

EpromOperation::Kind OperationOf(Command c) {
  switch (c) {
    case Command::Blank: return EpromOperation::BlankTest;
    case Command::Read: return EpromOperation::Read;
    case Command::Verify: return EpromOperation::Verify;
    case Command::Program: return EpromOperation::Program;
    case Command::Types:
    case Command::Info:
    case Command::Report: break;
  }
  return EpromOperation::BlankTest;
}

std::string Joined(const std::vector<RangeFault>& faults) {
  std::string text;
  for (RangeFault fault : faults) text += (text.empty() ? "" : "; ") + PlainText(RangeFaultText(fault));
  return text;
}

// The sockets the operation gives a result: the selection on the gang adapter
// (socket 1 alone for a read), else the one socket.
std::vector<int> UsedSockets(const EpromJob& job, Command c) {
  return c == Command::Read ? std::vector<int>{1} : SelectedSockets(job);
}

// An interruption ends the job with its result so far; true, for `return`.
bool Interrupted(JobResult& result) {
  result.interrupted = true;
  result.exitCode = kExitInterrupted;
  return true;
}

// What the command line asks of an EPROM job once its options passed.
struct EpromPlan {
  EpromJob job;
  std::string path;  // the image read or written; empty: none
  FileFormat format = FileFormat::ByExtension;
  std::uint64_t lastBufferAddress = 0;  // of the range
};

// The options against the adapter, the type list and a buffer whose last
// address is bufferEnd, and the job they make.
bool CheckOptions(const BatchOptions& o, AdapterKind adapter, std::uint32_t bufferEnd, EpromPlan& plan,
                  JobError& error) {
  plan.path = o.command == Command::Blank ? o.canTake : o.file;
  std::string problem;
  if (o.command == Command::Read)
    plan.format = plan.path.empty() ? FileFormat::ByExtension : ResolveFormat(plan.path, o.format);
  else if (!plan.path.empty() && !InputFormat(plan.path, o.format, plan.format, problem))
    return Fail(error, kExitCardOrFile, problem);
  if (plan.format == FileFormat::Jedec) return Fail(error, kExitUsage, "JEDEC fuse files belong to the GAL adapter");
  if (o.mode && IsWideAdapter(adapter))
    return Fail(error, kExitUsage, "--mode belongs to the standard and the gang adapter");
  if (o.socketMask && !IsGangAdapter(adapter)) return Fail(error, kExitUsage, "--sockets belongs to the gang adapter");
  if (o.type.empty()) return Fail(error, kExitUsage, "--type is required for EPROMs");
  const std::optional<TypeSelection> chosen = ChooseType(o.type, adapter, problem);
  if (!chosen) return Fail(error, kExitUsage, problem);
  EpromJob& job = plan.job;
  job.adapter = adapter;
  job.typeChosen = true;
  job.type = chosen->record;
  job.geometry = chosen->geometry;
  job.progressStep = chosen->progressStep();
  if (!EpromTypeDrivable(job)) return Fail(error, kExitUsage, "type \"" + o.type + "\" cannot be driven on this adapter");

  EpromEntry entry;
  entry.epromStart = static_cast<std::int32_t>(o.start.value_or(0));
  entry.epromEnd = static_cast<std::int32_t>(o.end.value_or(job.geometry.lastAddress));
  entry.bufferStart = static_cast<std::int32_t>(o.bufferStart.value_or(0));
  entry.wideMode = o.mode.value_or(0);
  entry.socketMask = o.socketMask.value_or(0xFF);
  // What the dialog's input lines refuse: an address beyond the buffer.
  for (const auto& [name, value] :
       {std::pair{"--start", o.start}, std::pair{"--end", o.end}, std::pair{"--buffer-start", o.bufferStart}})
    if (value && *value > bufferEnd)
      return Fail(
          error, kExitUsage,
          std::string(name) + " " + HexNumber(*value) + " lies beyond the buffer's end " + HexNumber(bufferEnd));
  if (job.gang() && o.command == Command::Read && !(entry.socketMask & 1))
    return Fail(error, kExitUsage, "a read on the gang adapter reads socket 1; --sockets must hold it");

  const EpromOperation::Kind kind = OperationOf(o.command);
  // --can-take places the image in the buffer as a verify does.
  job.operation = {o.canTake.empty() ? kind : EpromOperation::Verify, o.slow};
  job = WithEntry(job, entry);
  const std::vector<RangeFault> faults = CheckEpromRange(job, static_cast<std::int32_t>(bufferEnd));
  if (!faults.empty()) return Fail(error, kExitUsage, Joined(faults));
  job.operation.kind = kind;
  // A name that asks for S1 or S2 records must hold the range's addresses:
  // known before the chip is read.
  const int recordForm = plan.format == FileFormat::SRecord ? SRecordAddressBytesOfName(plan.path) : 0;
  plan.lastBufferAddress = static_cast<std::uint64_t>(job.bufferStart) + RangeBytes(job) - 1;
  if (o.command == Command::Read && recordForm > 0 && plan.lastBufferAddress >> (8 * recordForm) != 0)
    return Fail(error, kExitUsage,
                plan.path + ": the range's last buffer address " +
                    HexNumber(static_cast<std::uint32_t>(plan.lastBufferAddress)) + " does not fit S" +
                    std::to_string(recordForm - 1) + " records; use .s28 or .s37");
  return true;
}

// The image that is programmed, verified or compared, into buffer.
bool LoadFile(const BatchOptions& o, const EpromPlan& plan, DataBuffer& buffer, JobResult& result, JobError& error) {
  if (plan.path.empty() || o.command == Command::Read) return true;
  const auto first = static_cast<std::uint32_t>(plan.job.bufferStart);
  const ImageRange range{first, static_cast<std::uint32_t>(plan.lastBufferAddress), o.allowSizeMismatch,
                         o.allowOverlap};
  const ImageLoad load = LoadImage(buffer, plan.path, plan.format, first, range);
  if (load.exitCode != kExitPassed) return Fail(error, load.exitCode, load.message);
  result.leftOut = load.leftOut;
  return true;
}

// Each used socket's result, with the chip read again where the report or
// --can-take needs what it holds. False when a read was interrupted.
bool CompareSockets(const BatchOptions& o, const EpromJob& job, const DataBuffer& buffer,
                    const std::vector<int>& sockets, const EpromOperationResult& run, const BatchReport& report,
                    ProgressDisplay* display, JobResult& result) {
  const std::vector<std::uint16_t> wanted =
      o.command == Command::Blank && o.canTake.empty() ? std::vector<std::uint16_t>() : RangeValuesInBuffer(job, buffer);
  for (int s : sockets) {
    SocketResult socket;
    socket.socket = s;
    socket.passed = (run.passedSockets & (1u << (s - 1))) != 0;
    socket.message = PlainText(report.Log(s).message);
    socket.detail = PlainText(report.Log(s).detail);
    const bool needsChip = (o.report && !socket.passed && o.command != Command::Read) || !o.canTake.empty();
    if (needsChip) {
      BatchReport scratch(display);
      std::vector<std::uint16_t> chip;
      const bool read = ReadChipRange(job, buffer, s, scratch, chip);
      for (const Phase& phase : scratch.Phases()) result.phases.push_back(phase);
      if (!read || platform::ExitRequestSignal()) return false;
      if (o.report && !socket.passed) {
        const std::vector<std::uint16_t> erased(chip.size(), ErasedValue(job));
        std::vector<std::uint16_t> tried = o.command == Command::Blank ? erased : wanted;
        // A programming pass that stopped at a failure never tried the
        // locations after it: their bits tell nothing of stuck bits.
        if (o.command == Command::Program && !job.gang() && run.reached >= result.start) {
          const std::size_t count = run.reached - result.start + 1;
          if (count < tried.size()) tried.resize(count), chip.resize(count);
        }
        socket.comparison = Compare(result.start, tried, chip, kListed);
      }
      if (!o.canTake.empty()) socket.conflicts = Conflicts(result.start, wanted, chip, kListed, socket.toProgram);
    }
    result.sockets.push_back(std::move(socket));
  }
  return true;
}

// Once the passes agree, the buffer's range is what every used chip holds:
// its digest goes into the result.
void ReportContents(const EpromJob& job, const DataBuffer& buffer, JobResult& result) {
  result.contents = DigestOf(false, result.start, result.end, RangeImageBytes(job, RangeValuesInBuffer(job, buffer)));
}

// A read's range of the buffer into the file.
bool SaveFile(const BatchOptions& o, const EpromPlan& plan, const DataBuffer& buffer, JobResult& result,
              JobError& error) {
  const auto first = static_cast<std::uint32_t>(plan.job.bufferStart);
  const std::uint32_t last = std::min(first + RangeBytes(plan.job) - 1, static_cast<std::uint32_t>(buffer.LastAddress()));
  std::string problem;
  if (!SaveImage(buffer, o.file, plan.format, first, last, problem))
    return Fail(error, kExitCardOrFile, problem);
  result.savedFile = o.file;
  return true;
}

}  // namespace

bool RunEpromJob(const BatchOptions& o, AdapterKind adapter, DataBuffer& buffer, production::SerialStore* serials,
                 JobResult& result, JobError& error) {
  EpromPlan plan;
  if (!CheckOptions(o, adapter, static_cast<std::uint32_t>(buffer.LastAddress()), plan, error)) return false;
  if (!LoadFile(o, plan, buffer, result, error)) return false;
  const EpromJob& job = plan.job;
  std::optional<production::SerialPlace> serialPlace;
  if (o.production.serial && !(serialPlace = SerialPlaceOfJob(o, job, error))) return false;

  result.type = PlainText(job.type.name());
  if (o.verbose) result.typeSummary = TypeSummary(TypeFileOfAdapter(adapter), job.type);
  result.wide = job.wide();
  result.start = static_cast<std::uint32_t>(job.epromStart);
  result.end = static_cast<std::uint32_t>(job.epromEnd);
  result.bufferStart = static_cast<std::uint32_t>(job.bufferStart);
  result.report = o.report;

  const std::vector<int> sockets = UsedSockets(job, o.command);
  const auto display =
      OpenProgressDisplay(o.quiet, sockets, result.start, result.end - result.start + 1, job.progressStep);
  if (serialPlace && o.command == Command::Program)
    return RunSerialProgram(o, job, buffer, *serialPlace, *serials, sockets, display.get(), result, error);
  if (serialPlace && o.command == Command::Verify)
    return RunSerialVerify(o, job, buffer, *serialPlace, sockets, display.get(), result);
  if (o.command == Command::Program && !o.noCheck) {
    const ProgramCheck check = CheckChipsTakeImage(job, buffer, sockets, display.get(), result);
    if (check == ProgramCheck::Interrupted) return Interrupted(result);
    if (check == ProgramCheck::Conflicts) {
      result.exitCode = kExitChipFailed;
      return true;
    }
  }
  BatchReport report(display.get());
  const EpromOperationResult run = RunEpromOperation(job, buffer, report);
  for (const Phase& phase : report.Phases()) result.phases.push_back(phase);
  if (!run.ran) return Fail(error, kExitCardOrFile, "the operation did not start");
  if (run.aborted || platform::ExitRequestSignal()) {
    result.reached = run.reached;
    return Interrupted(result);
  }

  if (!CompareSockets(o, job, buffer, sockets, run, report, display.get(), result)) return Interrupted(result);
  const bool allPassed = std::all_of(result.sockets.begin(), result.sockets.end(), [&](const SocketResult& socket) {
    return o.canTake.empty() ? socket.passed : socket.conflicts->differing == 0;
  });
  if (serialPlace && allPassed) TellReadSerial(o, job, buffer, *serialPlace, result.sockets.front());
  result.pulseHistogram = report.PulseHistogram();
  result.exitCode = allPassed ? kExitPassed : kExitChipFailed;
  if (allPassed && o.command != Command::Blank) ReportContents(job, buffer, result);
  if (o.command == Command::Read && !o.file.empty() && allPassed) return SaveFile(o, plan, buffer, result, error);
  return true;
}

}  // namespace vk::batch
