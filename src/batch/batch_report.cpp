/*
 * Collects what a chip operation reports while it runs, per socket and for the job as a whole, and
 * hands the live part to the progress display when there is one. Status texts arrive in German and
 * CP437; SetStatus turns their first word into a named phase and times it.
 */
#include "batch/batch_report.h"

#include "eprom/operation_texts.h"
#include "platform/cp437.h"
#include "platform/exit_guard.h"

namespace vk::batch {

// Drops one leading "$", then the spaces at both ends: "$ Leertest 16Bit " becomes "Leertest
// 16Bit". Text of spaces alone gives "".
std::string PlainText(const std::string& cp437) {
  std::string text = cp437;
  if (!text.empty() && text[0] == '$') text.erase(0, 1);
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(' ');
  return platform::Utf8(text.substr(first, last - first + 1));
}

std::string OperationOfStatus(const std::string& cp437) {
  // The first word of the operations' status texts ("Leertest 16Bit",
  // "Programmieren"); "Vergleich OK" and the like are results.
  static const std::pair<const char*, const char*> words[] = {
      {"Leertest", "blank test"}, {"Auslesen", "read"}, {"Vergleichen", "verify"}, {"Programmieren", "program"}};
  const std::string text = PlainText(cp437);
  // Without a space the whole text is the word. It must match in full, so "Vergleich" is not
  // "Vergleichen".
  const std::string first = text.substr(0, text.find(' '));
  for (const auto& [german, english] : words)
    if (first == german) return english;
  return "";
}

void BatchReport::ResetLog(int socket) {
  // Sockets count from 1, the logs from 0; callers must pass an existing socket.
  logs_[static_cast<std::size_t>(socket - 1)] = {};
  if (display_) display_->ResetSocket(socket);
}

void BatchReport::SetMessage(int socket, const std::string& text) {
  logs_[static_cast<std::size_t>(socket - 1)].message = text;
  // The pass steps stop short of the range's end; its good result is the end.
  if (display_ && (text == PassedText() || text == ProgrammedText())) display_->Passed(socket);
}

void BatchReport::SetDetail(int socket, const std::string& text) {
  logs_[static_cast<std::size_t>(socket - 1)].detail = text;
}

void BatchReport::AdvanceProgress(int socket) {
  ++logs_[static_cast<std::size_t>(socket - 1)].progress;
  if (display_) display_->Step(socket);
}

void BatchReport::SetStatus(const std::string& text) {
  // A blank text keeps the last status but still ends the running phase.
  if (!PlainText(text).empty()) lastStatus_ = text;
  const std::string operation = OperationOfStatus(text);
  // One reading ends the old phase and starts the next, leaving no gap.
  const auto now = std::chrono::steady_clock::now();
  // The gang adapter's verify sets its status for every socket: one phase.
  if (phaseRunning_ && operation == phases_.back().operation) return;
  // Must precede the push_back, while back() is still the old phase.
  if (phaseRunning_) phases_.back().duration = now - phaseStart_;
  phaseRunning_ = !operation.empty();
  if (!phaseRunning_) return;
  phases_.push_back({operation, {}});
  phaseStart_ = now;
  if (display_) display_->StartOperation(operation);
}

std::vector<Phase> BatchReport::Phases() const {
  std::vector<Phase> phases = phases_;
  // Only the copy gets the time so far; the phase runs on.
  if (phaseRunning_) phases.back().duration = std::chrono::steady_clock::now() - phaseStart_;
  return phases;
}

bool BatchReport::TakeAbortEvent() { return platform::ExitRequestSignal() != 0; }

void BatchReport::LocationPulsed(std::uint32_t epromAddress, std::uint16_t pulses) {
  // Counts locations by pulses: 1, 1 and 3 add two under 1 and one under 3.
  ++histogram_[pulses];
  if (display_) display_->Reached(epromAddress);
}

}  // namespace vk::batch
