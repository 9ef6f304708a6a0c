#include "eprom/checked_program.h"

#include "eprom/operation_texts.h"

namespace vk {

EpromOperationResult RunCheckedProgram(const EpromJob& job, DataBuffer& buffer, OperationReport& report,
                                       const std::function<bool(const ImageFit&)>& programAnyway) {
  if (!EpromTypeDrivable(job)) return {};
  const std::vector<int> sockets = SelectedSockets(job);
  const ImageFit fit = CheckImageFits(job, buffer, SameImageFor(job, buffer, sockets), kCheckedConflicts, report);
  EpromOperationResult result;
  if (fit.interrupted) {
    result.ran = true;
    result.aborted = true;
    report.SetStatus(AbortStatusText());
    return result;
  }
  if (!fit.Fits() && !programAnyway(fit)) {
    // The read's progress is no result of its own.
    for (const int s : sockets) report.ResetLog(s);
    report.SetStatus(std::string());
    result.ran = true;
    return result;
  }
  return RunEpromOperation(job, buffer, report);
}

}  // namespace vk
