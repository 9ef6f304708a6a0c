#include "batch/batch_main.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "batch/batch_job.h"
#include "batch/batch_message.h"
#include "batch/catalog_command.h"
#include "batch/electrical_findings.h"
#include "batch/job_log.h"
#include "batch/report_command.h"
#include "buffer/data_buffer.h"
#include "card/adapter_detection.h"
#include "card/card_backend.h"
#include "card/card_ports.h"
#include "files/binary_image.h"
#include "platform/cp437.h"
#include "platform/exit_guard.h"
#include "platform/privilege_drop.h"
#include "platform/program_version.h"
#include "platform/speaker.h"
#include "production/job_record_table.h"
#include "types/type_files.h"
#include "types/type_list.h"

namespace vk::batch {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

const char* AdapterWord(AdapterKind kind) {
  switch (kind) {
    case AdapterKind::Standard: return "standard";
    case AdapterKind::Gang: return "gang";
    case AdapterKind::Wide16: return "16bit";
    case AdapterKind::Gal: return "gal";
  }
  return "";
}

// A read into "-", /dev/stdout or whatever else leads to standard output has
// it for the image: the result goes to standard error then, so that the image
// stays whole.
std::FILE* ResultStream(const BatchOptions& o) {
  if (o.command != Command::Read || o.file.empty()) return stdout;
  if (o.file == kStandardStream) return stderr;
  struct stat file {
  }, out{};
  const bool same = ::stat(o.file.c_str(), &file) == 0 && ::fstat(STDOUT_FILENO, &out) == 0 &&
                    file.st_dev == out.st_dev && file.st_ino == out.st_ino;
  return same ? stderr : stdout;
}

int Report(const BatchOptions& o, const JobError& error) {
  PrintMessage(error.message);
  if (o.json && error.exitCode != kExitUsage)
    std::fputs(ErrorJson(CommandName(o.command), error.exitCode, error.message).c_str(), ResultStream(o));
  return error.exitCode;
}

// Reports an early end and keeps it for the job log.
int Failed(const BatchOptions& o, const JobError& error, std::optional<JobError>& failure) {
  failure = error;
  return Report(o, error);
}

// The card's base: --base, else the one the card leaves the factory with.
std::uint16_t JobBase(const BatchOptions& o) { return o.base.value_or(0x280); }

// The card's backend of a job: the port access and the card's lock taken, and
// root given up. A job that cannot have the card ends with its error.
std::optional<JobError> OpenJobCard(const BatchOptions& o, CardBackend& backend) {
  std::string problem;
  const std::string card = o.card ? *o.card : Env("VELDRASKONIT_CARD");
  const std::string sim = o.sim ? *o.sim : Env("VELDRASKONIT_SIM");
  const std::uint16_t base = JobBase(o);
  bool opened = OpenCardBackend(card, sim, Env("VELDRASKONIT_TRACE"), backend, problem, base, false);
  if (!opened && backend.busyWith >= 0 && o.wait) {
    // A script that seems to hang should say what it waits for.
    if (!o.quiet)
      PrintMessage("waiting for the card, which " +
                   (backend.busyWith > 0 ? "process " + std::to_string(backend.busyWith) : "another program") +
                   " drives");
    opened = OpenCardBackend(card, sim, Env("VELDRASKONIT_TRACE"), backend, problem, base, true);
  }
  if (opened) return std::nullopt;
  if (platform::ExitRequestSignal()) return JobError{kExitInterrupted, "interrupted while waiting for the card"};
  return JobError{kExitCardOrFile, platform::Utf8(problem) + (backend.busyWith >= 0 ? " (--wait waits for it)" : "")};
}

// The card's side of one job: the card set up and identified as the console
// does it, and reset on the way out.
int RunJob(const BatchOptions& o, CardBackend& backend, production::SerialStore* serials, JobResult& result,
           std::optional<JobError>& failure, std::chrono::steady_clock::time_point started) {
  // Failure tones are no use to a script; the result says it.
  platform::RecordingSpeaker silent;
  platform::UseSpeaker(&silent);

  InitTypeList();
  // The job's own image of the chips' contents, had before the card is touched.
  DataBuffer image;
  if (AllocateBanks(image, kDefaultBankCount) < 0)
    return Failed(o, {kExitCardOrFile, "not enough memory for the buffer image"}, failure);

  std::string problem;
  const std::string sim = o.sim ? *o.sim : Env("VELDRASKONIT_SIM");
  if (backend.diagnostics) {
    const std::vector<std::string> interrupted = backend.diagnostics->InterruptedProgrammings();
    if (o.recover && !interrupted.empty() && !backend.diagnostics->RecoverInterruptedProgrammings(problem))
      return Failed(o, {kExitCardOrFile, platform::Utf8(problem)}, failure);
    if (!o.recover)
      for (const std::string& pending : interrupted)
        PrintMessage("warning: " + pending +
                     " holds the cells of a programming that was cut short; the chip reads as before it, "
                     "--recover takes them, and the next programming replaces them");
  }
  // Said once, before the job: what is programmed now lasts only as long as the job.
  if (backend.diagnostics && !sim.empty() && backend.diagnostics->ContentsDir().empty())
    PrintMessage(
        "warning: no state directory (HOME and XDG_STATE_HOME unset or missing): the virtual card keeps its chips "
        "in memory only, and no lock keeps another program off it");
  AttachCardBus(&backend.Active());
  SetPortAddresses(JobBase(o));
  platform::SetCardSafeAction(&ResetCardFromSignal);
  ResetCard();
  const AdapterKind adapter = ReadAdapter();
  LoadFamilyTypeList(TypeFileOfAdapter(adapter));

  result.quiet = o.quiet;
  result.command = CommandName(o.command);
  result.adapter = AdapterWord(adapter);
  result.gal = adapter == AdapterKind::Gal;
  JobError error;
  const bool ran = result.gal ? RunGalJob(o, result, error) : RunEpromJob(o, adapter, image, serials, result, error);
  ResetCard();
  bool contentsLost = false;
  std::string unprotected;
  if (backend.diagnostics) {
    if (backend.diagnostics->CrashProtectionLosses() > 0) unprotected = backend.diagnostics->LastUnprotectedContents();
    result.electrical = ElectricalFindings(backend.diagnostics->Electrical());
    FailOnBrokenRules(result);
    if (o.strictElectrical && AnyReportedBreak(result.electrical) && !result.interrupted)
      result.exitCode = kExitCardOrFile;
    // The reset's power-down saved the chips' contents: what was programmed must not be lost unnoticed.
    contentsLost = backend.diagnostics->ContentsSaveFailures() > 0;
    if (contentsLost) result.exitCode = kExitCardOrFile;
  }
  platform::SetCardSafeAction(nullptr);
  AttachCardBus(nullptr);
  platform::UseSpeaker(nullptr);
  result.duration = std::chrono::steady_clock::now() - started;
  if (!ran) return Failed(o, error, failure);
  std::fputs((o.json ? ResultJson(result) : ResultText(result)).c_str(), ResultStream(o));
  if (o.strictElectrical && AnyReportedBreak(result.electrical))
    PrintMessage("the virtual card saw electrical rules broken (--strict-electrical)");
  if (!unprotected.empty() && !contentsLost)
    PrintMessage("warning: " + unprotected +
                 ".pending could not be made: the chip was programmed without protection against a crash");
  if (contentsLost)
    PrintMessage("the virtual chip's contents could not be saved (in " + backend.diagnostics->ContentsDir() + ")");
  return result.exitCode;
}

// One job with its duration and, with --log, its record in the job log (a
// file or a server's table). The log and a serial sequence's store are opened
// before the card is touched: a job that could not be logged, or could not
// take its numbers, is not run. They are opened after the card's backend,
// which gives up root (under sudo), so that they are the invoking user's
// files, opened with that user's rights.
int RunOnCard(const BatchOptions& o) {
  JobFacts facts;
  facts.started = std::chrono::system_clock::now();
  const auto started = std::chrono::steady_clock::now();
  platform::InstallExitGuard();
  CardBackend backend;
  const std::optional<JobError> cardFailure = OpenJobCard(o, backend);
  std::string problem;
  // A backend that failed may have failed before it gave up root.
  if (cardFailure && !platform::DropPrivileges(problem)) return Report(o, {kExitCardOrFile, platform::Utf8(problem)});
  JobLog log;
  std::unique_ptr<production::JobRecordTable> table;
  if (production::IsServerAddress(o.log)) {
    table = production::JobRecordTable::Open(o.log, problem);
    if (!table) return Report(o, {kExitCardOrFile, problem});
  } else if (!o.log.empty() && !log.Open(o.log, problem)) {
    return Report(o, {kExitCardOrFile, problem});
  }
  std::unique_ptr<production::SerialStore> serials;
  if (o.production.serial && o.command == Command::Program) {
    serials = production::OpenSerialStore(SequenceStore(*o.production.serial), problem);
    if (!serials) return Report(o, {kExitCardOrFile, problem});
  }
  JobResult result;
  result.lot = o.production.lot;
  result.operatorName = o.production.operatorName;
  std::optional<JobError> failure;
  int code =
      cardFailure ? Failed(o, *cardFailure, failure) : RunJob(o, backend, serials.get(), result, failure, started);
  if (failure) result.duration = std::chrono::steady_clock::now() - started;
  if (!log.open() && !table) return code;
  const std::string& file = o.command == Command::Blank ? o.canTake : o.file;
  if (!file.empty() && file != "-") facts.fileSha256 = FileSha256(file);
  facts.host = HostName();
  const std::string record = JobLogLine(o, result, failure, facts);
  if (!(table ? table->Append(record, problem) : log.Append(record, problem))) {
    std::fprintf(stderr, "veldraskonit-batch: %s\n", problem.c_str());
    if (code == kExitPassed) code = kExitCardOrFile;
  }
  return code;
}

}  // namespace

int BatchMain(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok) {
    PrintMessage(parsed.message);
    std::fputs("(veldraskonit-batch --help lists the commands)\n", stderr);
    return kExitUsage;
  }
  if (parsed.version) {
    std::printf("veldraskonit-batch %s\n", platform::kProgramVersion);
    return kExitPassed;
  }
  if (parsed.help) {
    std::fputs((parsed.commandGiven ? CommandUsage(parsed.options.command) : GeneralUsage()).c_str(), stdout);
    return kExitPassed;
  }
  if (parsed.options.command == Command::Report) return RunReportCommand(parsed.options);
  if (!NeedsCard(parsed.options.command)) return RunCatalogCommand(parsed.options);
  return RunOnCard(parsed.options);
}

}  // namespace vk::batch
