#pragma once
// The operation dialog's side of the report: the operations write into its
// log and status views, which are redrawn and shown at once, and it takes the
// operator's abort from the program's event queue, one event per poll.
#include <array>
#include <string>

#include "eprom/console/log_view.h"
#include "eprom/operation_report.h"
#include "tv/geometry.h"

namespace vk {

class LogReport final : public OperationReport {
 public:
  // logs[s - 1] is socket s (only logs[0] outside the gang layout); the face
  // of "~A~bbruch" in fixed screen cells, where the dialog opened: a click
  // there aborts even after the dialog was dragged away, and one on the moved
  // button does not.
  LogReport(const std::array<LogView*, 8>& logs, StatusView* status, const tv::Rect& abortFace);

  void ResetLog(int socket) override;
  void SetMessage(int socket, const std::string& text) override;
  void SetDetail(int socket, const std::string& text) override;
  void AdvanceProgress(int socket) override;
  void SetStatus(const std::string& text) override;
  bool TakeAbortEvent() override;
  // The driver takes the change of size when the screen is shown.
  void ShowScreen() override;
  void BufferChanged() override;

 private:
  LogView* Log(int socket) const;
  void Show(tv::View* view);

  std::array<LogView*, 8> logs_;
  StatusView* status_;
  tv::Rect abortFace_;
};

}  // namespace vk
