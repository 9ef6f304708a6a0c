#include "eprom/console/log_report.h"

#include "eprom/console/progress_text.h"
#include "platform/clock.h"
#include "platform/exit_guard.h"
#include "tv/event.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace vk {

namespace {
// As wide as the line buffer of the log views; a leading "$" counts towards the 40.
constexpr std::size_t kMaxText = 40;
std::string Cut(const std::string& text) { return text.substr(0, kMaxText); }
}  // namespace

LogReport::LogReport(const std::array<LogView*, 8>& logs, StatusView* status, const tv::View* abortButton,
                     StatusView* gangProgress)
    : logs_(logs), status_(status), gangProgress_(gangProgress), abortButton_(abortButton) {}

// Sockets count from 1 and the array from 0. The socket must have a view, because the callers use
// the pointer untested.
LogView* LogReport::Log(int socket) const { return logs_[static_cast<std::size_t>(socket - 1)]; }

void LogReport::Show(tv::View* view) {
  view->DrawView();
  if (tv::Program* program = tv::Program::Current()) program->Flush();
}

void LogReport::ResetLog(int socket) {
  LogView* log = Log(socket);
  log->progress = 0;
  log->message.clear();
  log->detail.clear();
  log->progressText.clear();
  startedNs_[static_cast<std::size_t>(socket - 1)] = platform::ActiveNowNs();
  Show(log);
  if (gangProgress_ != nullptr && !gangProgress_->text.empty()) {
    gangProgress_->text.clear();
    Show(gangProgress_);
  }
}

void LogReport::ShowProgress(int socket) {
  LogView* log = Log(socket);
  const std::uint64_t elapsed = platform::ActiveNowNs() - startedNs_[static_cast<std::size_t>(socket - 1)];
  const std::string text = ProgressText(log->progress, LogView::kSteps, elapsed);
  if (gangProgress_ != nullptr) {
    gangProgress_->text = text;
    Show(gangProgress_);
  } else {
    log->progressText = text;
  }
}

void LogReport::SetMessage(int socket, const std::string& text) {
  // The result takes the place of the estimate.
  Log(socket)->message = Cut(text);
  Log(socket)->progressText.clear();
  Show(Log(socket));
  if (gangProgress_ != nullptr && !gangProgress_->text.empty()) {
    gangProgress_->text.clear();
    Show(gangProgress_);
  }
}

void LogReport::SetDetail(int socket, const std::string& text) {
  Log(socket)->detail = Cut(text);
  Show(Log(socket));
}

void LogReport::AdvanceProgress(int socket) {
  ++Log(socket)->progress;
  ShowProgress(socket);
  Show(Log(socket));
}

void LogReport::SetStatus(const std::string& text) {
  status_->text = Cut(text);
  Show(status_);
}

bool LogReport::TakeAbortEvent() {
  // The console is asked to end: the operation stops the ordinary way, so
  // that the card is reset before the program goes.
  if (platform::ExitRequestSignal() != 0) return true;
  tv::Program* program = tv::Program::Current();
  if (program == nullptr) return false;
  tv::Event event;
  // The event is taken off the queue, so a key or click that is no abort is lost.
  program->GetEvent(event);
  if (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbEsc) return true;
  if (event.what != tv::evMouseDown) return false;
  // For a button of 11 x 2 cells this is Rect(1, 0, 10, 1), columns 1 to 9 of the top row.
  const tv::Rect face(1, 0, abortButton_->Size().x - 1, abortButton_->Size().y - 1);
  return face.Contains(abortButton_->MakeLocal(event.mouse.where));
}

void LogReport::BufferChanged() {
  // The buffer's view lies under the dialog on the desktop.
  if (tv::Program* program = tv::Program::Current()) {
    program->Redraw();
    program->Flush();
  }
}

}  // namespace vk
