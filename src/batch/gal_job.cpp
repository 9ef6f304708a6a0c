#include <array>
#include <optional>
#include <string>

#include "batch/batch_message.h"
#include "batch/batch_job.h"
#include "batch/batch_main.h"
#include "batch/batch_report.h"
#include "batch/format_sniffing.h"
#include "batch/image_files.h"
#include "batch/type_choice.h"
#include "batch/type_listing.h"
#include "buffer/fuse_map.h"
#include "card/card_ports.h"
#include "files/jedec_file.h"
#include "files/jedec_writer.h"
#include "files/text_file_reader.h"
#include "gal/gal_operations.h"
#include "platform/exit_guard.h"
#include "platform/input_file.h"
#include "types/chip_kinds.h"
#include "types/type_list.h"
#include "types/type_select.h"

namespace vk::batch {

namespace {

constexpr std::size_t kListedFuses = 16;

// Reads the chip into a fuse map of its own and compares it with wanted.
FuseComparison CompareChipFuses(int galKind, const FuseArray& wanted, OperationReport& report) {
  FuseArray chip{};
  std::string ues;
  ReadGal(galKind, {chip, ues}, report);
  FuseComparison c;
  const int fuses = JedecFuseCount(galKind);
  for (int f = 0; f < fuses; ++f) {
    const auto i = static_cast<std::size_t>(f);
    if (chip[i] == wanted[i]) continue;
    ++c.differing;
    if (wanted[i])
      ++c.readZeroWantedOne;
    else
      ++c.readOneWantedZero;
    if (c.first.size() < kListedFuses) c.first.push_back(f);
  }
  return c;
}

// What the command line asks of a GAL job once its options passed.
struct GalPlan {
  GalJob job;
  std::optional<TypeSelection> chosen;  // --type, or the kind's record of GAL.TYP
  FileFormat format = FileFormat::Jedec;
};

bool CheckOptions(const BatchOptions& o, GalPlan& plan, JobError& error) {
  if (o.production.serial) return Fail(error, kExitUsage, "--serial belongs to EPROMs");
  if (o.command == Command::Blank) return Fail(error, kExitUsage, "the GAL adapter has no blank test");
  if (o.start || o.end || o.bufferStart || o.mode || o.socketMask)
    return Fail(error, kExitUsage, "--start, --end, --buffer-start, --mode and --sockets belong to EPROMs");
  if (o.format != FileFormat::ByExtension && o.format != FileFormat::Jedec)
    return Fail(error, kExitUsage, "the GAL adapter works with JEDEC fuse files (--format jedec)");
  std::string problem;
  if (o.command == Command::Read)
    plan.format = ResolveFormat(o.file, o.format);
  else if (!InputFormat(o.file, o.format, plan.format, problem))
    return Fail(error, kExitCardOrFile, problem);
  if (!o.file.empty() && plan.format != FileFormat::Jedec)
    return Fail(error, kExitUsage, "the GAL adapter works with JEDEC fuse files (--format jedec)");
  if (!o.type.empty()) {
    plan.chosen = ChooseType(o.type, AdapterKind::Gal, problem);
    if (!plan.chosen) return Fail(error, kExitUsage, problem);
    plan.job.galKind = plan.chosen->galKind;
  }
  if (o.command == Command::Read && o.type.empty()) return Fail(error, kExitUsage, "--type is required to read a GAL");
  plan.job.kind =
      o.command == Command::Read ? GalJob::Read : o.command == Command::Program ? GalJob::Program : GalJob::Verify;
  return true;
}

// The fuse file that is programmed or verified, into fuses; without --type
// its kind chooses the type.
bool LoadFuseFile(const BatchOptions& o, GalPlan& plan, FuseArray& fuses, JobError& error) {
  const std::string shown = o.file == "-" ? std::string("standard input") : o.file;
  // "-", a FIFO or a device named here is read as a file is, within its limit.
  TextLimits limits = JedecFileLimits();
  limits.acceptStreams = true;
  TextFileReader file;
  if (!file.Open(o.file, limits))
    return Fail(error, kExitCardOrFile,
                shown + ": cannot be opened (" +
                    platform::DescribeInputProblem(file.input().problem(), file.input().error()) + ")");
  const JedecRead read = ReadJedecFile(file);
  // An all-zero fuse map from a file that set no fuse would be programmed
  // and reported as passed.
  if (!read.fuseData) {
    if (platform::ExitRequestSignal()) return Fail(error, kExitInterrupted, shown + ": the read was interrupted");
    const bool tooLarge = !read.diagnostics.empty() && read.diagnostics[0].fault == FileFault::TooLarge;
    return Fail(error, kExitCardOrFile, shown + (tooLarge ? ": " + read.diagnostics[0].text : ": holds no fuse data"));
  }
  // With --type the kind is chosen: a file for another kind is refused
  // before the card is touched. Without it the file's counts choose.
  if (plan.chosen && !FuseFileFitsGalKind(read, plan.job.galKind)) {
    const std::optional<int> kind = DeclaredGalKind(read);
    return Fail(error, kExitUsage,
                shown + " is a fuse file for " +
                    (kind ? std::string(KindList(kGalTypeFile)[static_cast<std::size_t>(*kind)]) : "another device") +
                    " (" + DeclaredCountsText(read) + "), not for the chosen " +
                    PlainText(plan.chosen->record.name()));
  }
  fuses = read.fuses;
  // A wrong transmission checksum is the console's warning; the fuses stand.
  for (const FileDiagnostic& d : read.diagnostics)
    if (d.fault == FileFault::TransmissionChecksum) PrintMessage("warning: " + shown + ": " + d.text);
  // The records 1 to 4 of GAL.TYP are the four kinds in kind order.
  if (!plan.chosen) plan.chosen = SelectionAt(read.galKind.value_or(plan.job.galKind) + 1, kGalTypeFile, true);
  if (!plan.chosen) return Fail(error, kExitCardOrFile, "the type list has no GAL type for the kind of " + o.file);
  plan.job.galKind = plan.chosen->galKind;
  return true;
}

}  // namespace

bool RunGalJob(const BatchOptions& o, JobResult& result, JobError& error) {
  GalPlan plan;
  if (!CheckOptions(o, plan, error)) return false;
  FuseArray fuses{};
  std::string ues;
  if (o.command != Command::Read) {
    if (!LoadFuseFile(o, plan, fuses, error)) return false;
    ues = UesTextOf(fuses, plan.job.galKind);
  }
  const GalJob& job = plan.job;
  result.type = PlainText(plan.chosen->record.name());
  if (o.verbose) result.typeSummary = TypeSummary(kGalTypeFile, plan.chosen->record);
  result.report = o.report;

  const auto display = OpenProgressDisplay(o.quiet, {1}, 0, 0, 0);
  BatchReport report(display.get());
  const bool matched = RunGalOperation(job, {fuses, ues}, report);
  SocketResult socket;
  socket.passed = matched;
  if (!matched) {
    socket.message = PlainText(report.LastStatus());
    if (o.report) {
      BatchReport scratch(nullptr);
      socket.fuses = CompareChipFuses(job.galKind, fuses, scratch);
    }
  }
  result.phases = report.Phases();
  ResetCard();
  if (platform::ExitRequestSignal()) {
    result.interrupted = true;
    result.exitCode = kExitInterrupted;
    return true;
  }
  result.sockets.push_back(socket);
  result.exitCode = matched ? kExitPassed : kExitChipFailed;
  if (matched) {
    const int count = JedecFuseCount(job.galKind);
    const std::vector<std::uint8_t> bytes(fuses.begin(), fuses.begin() + count);
    result.contents = DigestOf(true, 0, static_cast<std::uint32_t>(count - 1), bytes);
  }
  if (o.command == Command::Read && matched && !o.file.empty()) {
    std::string problem;
    if (!SaveJedecFile(o.file, job.galKind, fuses, result.type, problem))
      return Fail(error, kExitCardOrFile, problem);
    result.savedFile = o.file;
  }
  return true;
}

}  // namespace vk::batch
