#include "eprom/console/log_report.h"

#include "platform/exit_guard.h"
#include "tv/event.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace vk {

namespace {
constexpr std::size_t kMaxText = 40;
std::string Cut(const std::string& text) { return text.substr(0, kMaxText); }
}  // namespace

LogReport::LogReport(const std::array<LogView*, 8>& logs, StatusView* status, const tv::View* abortButton)
    : logs_(logs), status_(status), abortButton_(abortButton) {}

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
  Show(log);
}

void LogReport::SetMessage(int socket, const std::string& text) {
  Log(socket)->message = Cut(text);
  Show(Log(socket));
}

void LogReport::SetDetail(int socket, const std::string& text) {
  Log(socket)->detail = Cut(text);
  Show(Log(socket));
}

void LogReport::AdvanceProgress(int socket) {
  ++Log(socket)->progress;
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
  program->GetEvent(event);
  if (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbEsc) return true;
  if (event.what != tv::evMouseDown) return false;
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
