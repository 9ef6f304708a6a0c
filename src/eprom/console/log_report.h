#pragma once
// The operation dialog's side of the report: the operations write into its
// log and status views, which are redrawn and shown at once, and it takes the
// operator's abort from the program's event queue, one event per poll.
#include <array>
#include <cstdint>
#include <string>

#include "card/operation_report.h"
#include "eprom/console/log_view.h"
#include "eprom/console/program_screen.h"
#include "tv/view.h"

namespace vk {

class LogReport final : public OperationReport {
 public:
  // logs[s - 1] is socket s (only logs[0] outside the gang layout). A click
  // on the face of abortButton ("~A~bbruch") aborts where the button is
  // drawn, also after the dialog was dragged; its shadow and edge columns
  // do not, as they do not press the button.
  // gangProgress: where the gang layout shows the percentage and time left
  // of the socket that last advanced (the single layout shows its own under
  // its bar); nullptr in the single layout.
  LogReport(const std::array<LogView*, 8>& logs, StatusView* status, const tv::View* abortButton,
            StatusView* gangProgress = nullptr);

  void ResetLog(int socket) override;
  void SetMessage(int socket, const std::string& text) override;
  void SetDetail(int socket, const std::string& text) override;
  void AdvanceProgress(int socket) override;
  void SetStatus(const std::string& text) override;
  bool TakeAbortEvent() override;
  ScreenHook* Screen() override { return &screen_; }
  void BufferChanged() override;

 private:
  LogView* Log(int socket) const;
  void Show(tv::View* view);

  void ShowProgress(int socket);

  std::array<LogView*, 8> logs_;
  StatusView* status_;
  StatusView* gangProgress_;
  std::array<std::uint64_t, 8> startedNs_{};  // when each socket's bar last started
  const tv::View* abortButton_;
  ProgramScreen screen_;
};

}  // namespace vk
