#include "batch/program_check.h"

#include "batch/batch_report.h"
#include "batch/chip_image.h"
#include "platform/exit_guard.h"

namespace vk::batch {

namespace {

// The conflicting locations a refusal lists.
constexpr std::size_t kListed = 8;

}  // namespace

ProgramCheck CheckChipsTakeImage(const EpromJob& job, const DataBuffer& buffer, const std::vector<int>& sockets,
                                 ProgressDisplay* display, JobResult& result) {
  const std::vector<std::uint16_t> wanted = RangeValuesInBuffer(job, buffer);
  std::map<int, std::vector<std::uint16_t>> images;
  for (const int s : sockets) images[s] = wanted;
  return CheckChipsTakeImages(job, buffer, images, display, result);
}

ProgramCheck CheckChipsTakeImages(const EpromJob& job, const DataBuffer& buffer,
                                  const std::map<int, std::vector<std::uint16_t>>& images, ProgressDisplay* display,
                                  JobResult& result) {
  std::vector<SocketResult> checked;
  bool fits = true;
  for (const auto& [s, wanted] : images) {
    BatchReport report(display);
    std::vector<std::uint16_t> chip;
    const bool read = ReadChipRange(job, buffer, s, report, chip);
    for (Phase phase : report.Phases()) result.phases.push_back({"check", phase.duration});
    if (!read || platform::ExitRequestSignal()) return ProgramCheck::Interrupted;
    SocketResult socket;
    socket.socket = s;
    socket.conflicts =
        Conflicts(static_cast<std::uint32_t>(job.epromStart), wanted, chip, kListed, socket.toProgram);
    fits = fits && socket.conflicts->differing == 0;
    checked.push_back(std::move(socket));
  }
  if (fits) return ProgramCheck::Fits;
  for (SocketResult& socket : checked) {
    socket.passed = false;
    socket.message = socket.conflicts->differing ? "not programmed: the chip cannot take the image (--no-check)"
                                                 : "not programmed: another socket's chip cannot take the image";
    // A chip that fits is not listed as a conflict.
    if (socket.conflicts->differing == 0) socket.conflicts.reset();
    result.sockets.push_back(std::move(socket));
  }
  return ProgramCheck::Conflicts;
}

}  // namespace vk::batch
