#include "batch/program_check.h"

#include "batch/batch_report.h"
#include "eprom/image_fit_check.h"
#include "platform/exit_guard.h"

namespace vk::batch {

namespace {

// The conflicting locations a refusal lists.
constexpr std::size_t kListed = 8;

}  // namespace

ProgramCheck CheckChipsTakeImage(const EpromJob& job, const DataBuffer& buffer, const std::vector<int>& sockets,
                                 ProgressDisplay* display, JobResult& result) {
  return CheckChipsTakeImages(job, buffer, SameImageFor(job, buffer, sockets), display, result);
}

ProgramCheck CheckChipsTakeImages(const EpromJob& job, const DataBuffer& buffer,
                                  const std::map<int, std::vector<std::uint16_t>>& images, ProgressDisplay* display,
                                  JobResult& result) {
  BatchReport report(display);
  const ImageFit fit = CheckImageFits(job, buffer, images, kListed, report);
  for (Phase phase : report.Phases()) result.phases.push_back({"check", phase.duration});
  if (fit.interrupted || platform::ExitRequestSignal()) {
    if (fit.interrupted) result.reached = fit.reached;
    return ProgramCheck::Interrupted;
  }
  if (fit.Fits()) return ProgramCheck::Fits;
  for (const SocketFit& checked : fit.sockets) {
    SocketResult socket;
    socket.socket = checked.socket;
    socket.passed = false;
    socket.toProgram = checked.toProgram;
    // A chip that fits is not listed as a conflict.
    if (checked.Fits()) {
      socket.message = "not programmed: another socket's chip cannot take the image";
    } else {
      socket.message = "not programmed: the chip cannot take the image (--no-check)";
      socket.conflicts = checked.conflicts;
    }
    result.sockets.push_back(std::move(socket));
  }
  return ProgramCheck::Conflicts;
}

}  // namespace vk::batch
