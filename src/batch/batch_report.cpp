#include "batch/batch_report.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/exit_guard.h"

namespace vk::batch {

namespace {

// A whole pass advances the bar 31 times (the console's log bar).
constexpr int kBarSteps = 31;

}  // namespace

std::string PlainText(const std::string& cp437) {
  std::string text = cp437;
  if (!text.empty() && text[0] == '$') text.erase(0, 1);
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(' ');
  return platform::Utf8(text.substr(first, last - first + 1));
}

BatchReport::~BatchReport() { FinishBar(); }

void BatchReport::ResetLog(int socket) {
  SocketLog& log = logs_[static_cast<std::size_t>(socket - 1)];
  log = {};
}

void BatchReport::SetMessage(int socket, const std::string& text) {
  logs_[static_cast<std::size_t>(socket - 1)].message = text;
}

void BatchReport::SetDetail(int socket, const std::string& text) {
  logs_[static_cast<std::size_t>(socket - 1)].detail = text;
}

void BatchReport::AdvanceProgress(int socket) {
  ++logs_[static_cast<std::size_t>(socket - 1)].progress;
  DrawBar(socket);
}

void BatchReport::SetStatus(const std::string& text) {
  status_ = text;
  if (PlainText(text).empty()) return;
  lastStatus_ = text;
  DrawBar(0);
}

bool BatchReport::TakeAbortEvent() { return platform::ExitRequestSignal() != 0; }

void BatchReport::LocationPulsed(std::uint32_t, std::uint16_t pulses) { ++histogram_[pulses]; }

void BatchReport::DrawBar(int socket) {
  if (!bar_) return;
  // Socket 0: a status text alone (the GAL operations have no steps).
  std::string line = "\r" + PlainText(status_);
  if (socket > 0) {
    const int progress = logs_[static_cast<std::size_t>(socket - 1)].progress;
    const int filled = progress > kBarSteps ? kBarSteps : progress;
    line += " socket " + std::to_string(socket) + " [" + std::string(static_cast<std::size_t>(filled), '#') +
            std::string(static_cast<std::size_t>(kBarSteps - filled), '.') + "]";
  }
  line += "\x1b[K";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  barShown_ = true;
}

void BatchReport::FinishBar() {
  if (!barShown_) return;
  std::fputs("\r\x1b[K", stderr);
  std::fflush(stderr);
  barShown_ = false;
}

}  // namespace vk::batch
