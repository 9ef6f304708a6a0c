#include "batch/batch_job.h"
#include "batch/batch_main.h"
#include "batch/batch_report.h"
#include "batch/chip_image.h"
#include "batch/format_sniffing.h"
#include "batch/image_files.h"
#include "batch/job_result.h"
#include "batch/program_check.h"
#include "batch/serial_job.h"
#include "batch/type_choice.h"
#include "buffer/data_buffer.h"
#include "eprom/buffer_words.h"
#include "eprom/eprom_operations.h"
#include "eprom/range_check.h"
#include "platform/cp437.h"
#include "platform/exit_guard.h"
#include "settings/programmer_settings.h"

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
    case Command::Info: break;
  }
  return EpromOperation::BlankTest;
}

std::string Joined(const std::vector<RangeFault>& faults) {
  std::string text;
  for (RangeFault fault : faults) text += (text.empty() ? "" : "; ") + PlainText(RangeFaultText(fault));
  return text;
}

// The sockets the operation gave a result: the selection on the gang adapter
// (socket 1 alone for a read), else the one socket.
std::vector<int> UsedSockets(const EpromJob& job, Command c) {
  if (!job.gang() || c == Command::Read) return {1};
  std::vector<int> sockets;
  for (int s = 1; s <= 8; ++s)
    if (job.socketMask & (1u << (s - 1))) sockets.push_back(s);
  return sockets;
}

// The job of the type ChooseType made current, on the card's adapter.
EpromJob ChosenTypeJob() {
  EpromJob job;
  job.adapter = settings.galMode ? AdapterKind::Gal
                : settings.wideAdapter ? AdapterKind::Wide16
                : settings.gangAdapter ? AdapterKind::Gang
                                       : AdapterKind::Standard;
  job.typeChosen = settings.currentTypeIndex != 0;
  job.type = settings.currentType;
  job.geometry = settings.currentGeometry;
  job.progressStep = settings.progressStep;
  return job;
}

}  // namespace

bool RunEpromJob(const BatchOptions& o, production::SerialStore* serials, JobResult& result, JobError& error) {
  const bool standardOrGang = !settings.wideAdapter;
  const std::string& path = o.command == Command::Blank ? o.canTake : o.file;
  std::string problem;
  FileFormat format = FileFormat::ByExtension;
  if (o.command == Command::Read)
    format = path.empty() ? FileFormat::ByExtension : ResolveFormat(path, o.format);
  else if (!path.empty() && !InputFormat(path, o.format, format, problem))
    return Fail(error, kExitCardOrFile, problem);
  if (format == FileFormat::Jedec) return Fail(error, kExitUsage, "JEDEC fuse files belong to the GAL adapter");
  if (o.mode && !standardOrGang) return Fail(error, kExitUsage, "--mode belongs to the standard and the gang adapter");
  if (o.socketMask && !settings.gangAdapter) return Fail(error, kExitUsage, "--sockets belongs to the gang adapter");
  if (o.type.empty()) return Fail(error, kExitUsage, "--type is required for EPROMs");
  if (!ChooseType(o.type, problem)) return Fail(error, kExitUsage, problem);
  EpromJob job = ChosenTypeJob();
  if (!EpromTypeDrivable(job)) return Fail(error, kExitUsage, "type \"" + o.type + "\" cannot be driven on this adapter");

  EpromEntry entry;
  entry.epromStart = static_cast<std::int32_t>(o.start.value_or(0));
  entry.epromEnd = static_cast<std::int32_t>(o.end.value_or(job.geometry.lastAddress));
  entry.bufferStart = static_cast<std::int32_t>(o.bufferStart.value_or(0));
  entry.wideMode = o.mode.value_or(0);
  entry.socketMask = o.socketMask.value_or(0xFF);
  // What the dialog's input lines refuse: an address beyond the buffer.
  DataBuffer& buffer = dataBuffer;
  const auto bufferEnd = static_cast<std::uint32_t>(buffer.LastAddress());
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
  const EpromOperation::Kind checked = o.canTake.empty() ? kind : EpromOperation::Verify;
  job.operation = {checked, o.slow};
  job = WithEntry(job, entry);
  const std::vector<RangeFault> faults = CheckEpromRange(job, buffer.LastAddress());
  if (!faults.empty()) return Fail(error, kExitUsage, Joined(faults));
  job.operation.kind = kind;
  // A name that asks for S1 or S2 records must hold the range's addresses:
  // known before the chip is read.
  const int recordForm = format == FileFormat::SRecord ? SRecordAddressBytesOfName(path) : 0;
  const std::uint64_t lastBufferAddress = static_cast<std::uint64_t>(job.bufferStart) + RangeBytes(job) - 1;
  if (o.command == Command::Read && recordForm > 0 && lastBufferAddress >> (8 * recordForm) != 0)
    return Fail(error, kExitUsage,
                path + ": the range's last buffer address " + HexNumber(static_cast<std::uint32_t>(lastBufferAddress)) +
                    " does not fit S" + std::to_string(recordForm - 1) + " records; use .s28 or .s37");

  if (!path.empty() && o.command != Command::Read) {
    const ImageRange range{static_cast<std::uint32_t>(job.bufferStart), static_cast<std::uint32_t>(lastBufferAddress),
                           o.allowSizeMismatch};
    const ImageLoad load = LoadImage(platform::Cp437(path), format, static_cast<std::uint32_t>(job.bufferStart), range);
    if (load.exitCode != kExitPassed) return Fail(error, load.exitCode, load.message);
    result.leftOut = load.leftOut;
  }

  std::optional<production::SerialPlace> serialPlace;
  if (o.production.serial && !(serialPlace = SerialPlaceOfJob(o, job, error))) return false;

  result.type = PlainText(job.type.name());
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
    if (check != ProgramCheck::Fits) {
      result.interrupted = check == ProgramCheck::Interrupted;
      result.exitCode = result.interrupted ? kExitInterrupted : kExitChipFailed;
      return true;
    }
  }
  BatchReport report(display.get());
  const EpromOperationResult run = RunEpromOperation(job, buffer, report);
  for (const Phase& phase : report.Phases()) result.phases.push_back(phase);
  if (!run.ran) return Fail(error, kExitCardOrFile, "the operation did not start");
  if (run.aborted || platform::ExitRequestSignal()) {
    result.interrupted = true;
    result.exitCode = kExitInterrupted;
    return true;
  }

  const std::vector<std::uint16_t> wanted =
      o.command == Command::Blank && o.canTake.empty() ? std::vector<std::uint16_t>() : RangeValuesInBuffer(job, buffer);
  bool allPassed = true;
  for (int s : sockets) {
    SocketResult socket;
    socket.socket = s;
    socket.passed = (run.passedSockets & (1u << (s - 1))) != 0;
    socket.message = PlainText(report.Log(s).message);
    socket.detail = PlainText(report.Log(s).detail);
    const bool needsChip = (o.report && !socket.passed && o.command != Command::Read) || !o.canTake.empty();
    if (needsChip) {
      BatchReport scratch(display.get());
      std::vector<std::uint16_t> chip;
      const bool read = ReadChipRange(job, buffer, s, scratch, chip);
      for (const Phase& phase : scratch.Phases()) result.phases.push_back(phase);
      if (!read || platform::ExitRequestSignal()) {
        result.interrupted = true;
        result.exitCode = kExitInterrupted;
        return true;
      }
      if (o.report && !socket.passed) {
        const std::vector<std::uint16_t> erased(chip.size(), ErasedValue(job));
        socket.comparison = Compare(result.start, o.command == Command::Blank ? erased : wanted, chip, kListed);
      }
      if (!o.canTake.empty()) socket.conflicts = Conflicts(result.start, wanted, chip, kListed, socket.toProgram);
    }
    allPassed = allPassed && (o.canTake.empty() ? socket.passed : socket.conflicts->differing == 0);
    result.sockets.push_back(std::move(socket));
  }
  if (serialPlace && allPassed) TellReadSerial(o, job, buffer, *serialPlace, result.sockets.front());
  result.pulseHistogram = report.PulseHistogram();
  result.exitCode = allPassed ? kExitPassed : kExitChipFailed;
  // Once the passes agree, the buffer's range is what every used chip holds.
  if (allPassed && o.command != Command::Blank) {
    result.contents = DigestOf(false, result.start, result.end, RangeImageBytes(job, RangeValuesInBuffer(job, buffer)));
  }

  if (o.command == Command::Read && !o.file.empty() && allPassed) {
    const auto first = static_cast<std::uint32_t>(job.bufferStart);
    const std::uint32_t last = std::min(first + RangeBytes(job) - 1, bufferEnd);
    if (!SaveImage(platform::Cp437(o.file), format, first, last, problem)) return Fail(error, kExitCardOrFile, problem);
    result.savedFile = o.file;
  }
  return true;
}

}  // namespace vk::batch
