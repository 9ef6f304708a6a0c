#include "batch/serial_job.h"

#include <map>

#include "batch/batch_main.h"
#include "batch/batch_report.h"
#include "batch/program_check.h"
#include "eprom/buffer_words.h"
#include "eprom/chip_image.h"
#include "eprom/eprom_operations.h"
#include "platform/exit_guard.h"
#include "platform/hex_text.h"

namespace vk::batch {

namespace {

using production::SerialPlace;
using Values = std::vector<std::uint16_t>;

// The differing locations a report lists.
constexpr std::size_t kListed = 8;

std::uint16_t Bit(int socket) { return static_cast<std::uint16_t>(1u << (socket - 1)); }

const production::SerialFormat& FormatOf(const BatchOptions& o) { return *o.production.serial->format; }

// The job of a pass over the serial's locations alone, with one socket
// selected.
EpromJob SerialPassJob(EpromJob job, const SerialPlace& place, int socket, EpromOperation::Kind kind) {
  job.operation.kind = kind;
  job.epromStart += static_cast<std::int32_t>(place.firstLocation);
  job.epromEnd = job.epromStart + static_cast<std::int32_t>(place.locations) - 1;
  job.bufferStart += static_cast<std::int32_t>(place.firstLocation * BufferStep(job));
  job.socketMask = Bit(socket);
  return job;
}

std::string BytesText(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (const std::uint8_t b : bytes) text += (text.empty() ? "" : " ") + HexByte(b);
  return text;
}

// The number bytes hold, or the bytes themselves when they hold none.
void TellSerial(const BatchOptions& o, const std::vector<std::uint8_t>& bytes, SocketResult& socket) {
  socket.serial = production::DecodeSerial(FormatOf(o), bytes);
  if (!socket.serial) socket.serialBytes = BytesText(bytes);
}

void TakePhases(const BatchReport& report, JobResult& result) {
  for (const Phase& phase : report.Phases()) result.phases.push_back(phase);
}

void AddHistogram(const BatchReport& report, JobResult& result) {
  for (const auto& [pulses, count] : report.PulseHistogram()) result.pulseHistogram[pulses] += count;
}

// The passed socket's contents, or with --report what a failed one holds.
bool Finish(const BatchOptions& o, const EpromJob& job, const DataBuffer& buffer, const Values& image,
            SocketResult& socket, JobResult& result) {
  if (socket.passed) {
    socket.contents = DigestOf(false, result.start, result.end, RangeImageBytes(job, image));
    return true;
  }
  if (!o.report) return true;
  BatchReport scratch(nullptr);
  Values chip;
  const bool read = ReadChipRange(job, buffer, socket.socket, scratch, chip);
  TakePhases(scratch, result);
  if (!read || platform::ExitRequestSignal()) return false;
  socket.comparison = Compare(result.start, image, chip, kListed);
  return true;
}

bool Interrupted(JobResult& result) {
  result.interrupted = true;
  result.exitCode = kExitInterrupted;
  return true;
}

// The job's digest too when one chip is all it made (the text shows it once).
void SetJobContents(JobResult& result) {
  if (result.sockets.size() == 1 && result.sockets[0].contents) result.contents = result.sockets[0].contents;
}

}  // namespace

std::optional<SerialPlace> SerialPlaceOfJob(const BatchOptions& o, const EpromJob& job, JobError& error) {
  std::string problem;
  const auto place = production::PlaceOfSerial(*o.production.serial->address, production::SerialByteCount(FormatOf(o)),
                                               job.wide(), static_cast<std::uint32_t>(job.epromStart),
                                               static_cast<std::uint32_t>(job.epromEnd), problem);
  if (!place) Fail(error, kExitUsage, problem);
  return place;
}

bool RunSerialProgram(const BatchOptions& o, const EpromJob& job, DataBuffer& buffer, const SerialPlace& place,
                      production::SerialStore& store, const std::vector<int>& sockets, ProgressDisplay* display,
                      JobResult& result, JobError& error) {
  const SerialOptions& serial = *o.production.serial;
  production::SerialRequest request;
  request.name = SequenceName(serial);
  request.start = serial.start.value_or(1);
  request.step = serial.step.value_or(1);
  request.count = static_cast<std::uint32_t>(sockets.size());
  request.largest = production::LargestSerial(FormatOf(o));
  // From here on the numbers are used, whatever becomes of the chips.
  const production::SerialTake take = store.Take(request);
  if (take.outcome == production::TakeOutcome::TooLarge) return Fail(error, kExitUsage, take.problem);
  if (take.outcome != production::TakeOutcome::Taken) return Fail(error, kExitCardOrFile, take.problem);
  result.serialsTaken = take.numbers;

  const Values common = RangeValuesInBuffer(job, buffer);
  std::map<int, Values> images;
  std::map<int, std::uint64_t> numbers;
  for (std::size_t i = 0; i < sockets.size(); ++i) {
    numbers[sockets[i]] = take.numbers[i];
    images[sockets[i]] = production::WithSerial(common, place, *production::EncodeSerial(FormatOf(o), take.numbers[i]));
  }
  if (!o.noCheck) {
    const ProgramCheck check = CheckChipsTakeImages(job, buffer, images, display, result);
    if (check == ProgramCheck::Interrupted) return Interrupted(result);
    if (check == ProgramCheck::Conflicts) {
      for (SocketResult& s : result.sockets) s.serial = numbers[s.socket];
      result.exitCode = kExitChipFailed;
      return true;
    }
  }

  const bool gang = job.gang();
  // One pass with the chip's own image; on the gang adapter the common part
  // first, every serial byte left erased so that the pass does not pulse it.
  PutRangeValuesInBuffer(job, gang ? production::WithoutSerial(common, place) : images.begin()->second, buffer);
  BatchReport report(display);
  const EpromOperationResult run = RunEpromOperation(job, buffer, report);
  TakePhases(report, result);
  AddHistogram(report, result);
  if (!run.ran) return Fail(error, kExitCardOrFile, "the operation did not start");
  if (run.aborted || platform::ExitRequestSignal()) return Interrupted(result);

  bool allPassed = true;
  for (const int s : sockets) {
    SocketResult socket;
    socket.socket = s;
    socket.serial = numbers[s];
    socket.passed = (run.passedSockets & Bit(s)) != 0;
    socket.message = PlainText(report.Log(s).message);
    socket.detail = PlainText(report.Log(s).detail);
    if (gang && socket.passed) {
      PutRangeValuesInBuffer(job, images[s], buffer);
      BatchReport own(nullptr);
      const EpromOperationResult ownRun =
          RunEpromOperation(SerialPassJob(job, place, s, EpromOperation::Program), buffer, own);
      TakePhases(own, result);
      AddHistogram(own, result);
      if (ownRun.aborted || platform::ExitRequestSignal()) return Interrupted(result);
      socket.passed = (ownRun.passedSockets & Bit(s)) != 0;
      if (!socket.passed) {
        socket.message = PlainText(own.Log(s).message);
        socket.detail = PlainText(own.Log(s).detail);
      }
    }
    if (!Finish(o, job, buffer, images[s], socket, result)) return Interrupted(result);
    allPassed = allPassed && socket.passed;
    result.sockets.push_back(std::move(socket));
  }
  result.exitCode = allPassed ? kExitPassed : kExitChipFailed;
  SetJobContents(result);
  return true;
}

bool RunSerialVerify(const BatchOptions& o, const EpromJob& job, DataBuffer& buffer, const SerialPlace& place,
                     const std::vector<int>& sockets, ProgressDisplay* display, JobResult& result) {
  const Values common = RangeValuesInBuffer(job, buffer);
  SerialPlace alone = place;
  alone.firstLocation = 0;
  bool allPassed = true;
  for (const int s : sockets) {
    // The chip's own serial bytes first: the comparison takes them as they are.
    Values held;
    BatchReport scratch(nullptr);
    const bool read = ReadChipRange(SerialPassJob(job, place, s, EpromOperation::Read), buffer, s, scratch, held);
    TakePhases(scratch, result);
    if (!read || platform::ExitRequestSignal()) return Interrupted(result);
    const std::vector<std::uint8_t> bytes = production::SerialAt(held, alone);
    const Values image = production::WithSerial(common, place, bytes);
    PutRangeValuesInBuffer(job, image, buffer);
    EpromJob own = job;
    if (job.gang()) own.socketMask = Bit(s);
    BatchReport report(display);
    const EpromOperationResult run = RunEpromOperation(own, buffer, report);
    TakePhases(report, result);
    if (run.aborted || platform::ExitRequestSignal()) return Interrupted(result);
    SocketResult socket;
    socket.socket = s;
    socket.passed = (run.passedSockets & Bit(s)) != 0;
    socket.message = PlainText(report.Log(s).message);
    socket.detail = PlainText(report.Log(s).detail);
    TellSerial(o, bytes, socket);
    if (!Finish(o, job, buffer, image, socket, result)) return Interrupted(result);
    allPassed = allPassed && socket.passed;
    result.sockets.push_back(std::move(socket));
  }
  PutRangeValuesInBuffer(job, common, buffer);
  result.exitCode = allPassed ? kExitPassed : kExitChipFailed;
  SetJobContents(result);
  return true;
}

void TellReadSerial(const BatchOptions& o, const EpromJob& job, const DataBuffer& buffer, const SerialPlace& place,
                    SocketResult& socket) {
  TellSerial(o, production::SerialAt(RangeValuesInBuffer(job, buffer), place), socket);
}

}  // namespace vk::batch
