#pragma once
// What the operations show, collected for the batch program: each socket's
// message and detail, the status text, the pulses every programmed location
// needed, the operations (phases) the job went through with their durations,
// and the progress display when there is one. The abort the operations poll
// for is the interrupt signal (the exit guard's request).
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "batch/progress_display.h"
#include "card/operation_report.h"

namespace vk::batch {

struct SocketLog {
  std::string message;  // CP437, as the operation wrote it
  std::string detail;
  int progress = 0;
};

// One operation of a job and how long it took.
struct Phase {
  std::string operation;  // blank test, read, verify, program
  std::chrono::duration<double> duration{};
};

class BatchReport final : public OperationReport {
 public:
  // display: where progress is drawn; none when standard error is no
  // terminal or the job is quiet.
  explicit BatchReport(ProgressDisplay* display) : display_(display) {}

  void ResetLog(int socket) override;
  void SetMessage(int socket, const std::string& text) override;
  void SetDetail(int socket, const std::string& text) override;
  void AdvanceProgress(int socket) override;
  void SetStatus(const std::string& text) override;
  bool TakeAbortEvent() override;
  void LocationPulsed(std::uint32_t epromAddress, std::uint16_t pulses) override;

  const SocketLog& Log(int socket) const { return logs_[static_cast<std::size_t>(socket - 1)]; }
  // The last status text that was not empty (GAL results are status texts).
  const std::string& LastStatus() const { return lastStatus_; }
  // Pulses per location -> number of locations.
  const std::map<std::uint16_t, std::uint32_t>& PulseHistogram() const { return histogram_; }
  // The operations so far, the one that runs counted up to now.
  std::vector<Phase> Phases() const;

 private:
  ProgressDisplay* display_;
  std::array<SocketLog, 8> logs_{};
  std::string lastStatus_;
  std::map<std::uint16_t, std::uint32_t> histogram_;
  std::vector<Phase> phases_;
  bool phaseRunning_ = false;
  std::chrono::steady_clock::time_point phaseStart_;
};

// The operation a status text starts, in English ("" when it starts none:
// a result, the abort, an empty text).
std::string OperationOfStatus(const std::string& cp437);

// A CP437 text of the operations as a trimmed UTF-8 line; a leading "$" (the
// blinking mark) is dropped.
std::string PlainText(const std::string& cp437);

}  // namespace vk::batch
