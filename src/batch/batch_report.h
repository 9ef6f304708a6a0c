#pragma once
// What the operations show, collected for the batch program: each socket's
// message and detail, the status text, the pulses every programmed location
// needed, and a progress bar on stderr when stderr is a terminal. The abort
// the operations poll for is the interrupt signal (the exit guard's request).
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "eprom/operation_report.h"

namespace vk::batch {

struct SocketLog {
  std::string message;  // CP437, as the operation wrote it
  std::string detail;
  int progress = 0;
};

class BatchReport final : public OperationReport {
 public:
  // bar: draw the progress bar on stderr.
  explicit BatchReport(bool bar) : bar_(bar) {}
  ~BatchReport() override;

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
  // Ends a drawn bar's line.
  void FinishBar();

 private:
  void DrawBar(int socket);

  bool bar_;
  bool barShown_ = false;
  std::array<SocketLog, 8> logs_{};
  std::string status_;
  std::string lastStatus_;
  std::map<std::uint16_t, std::uint32_t> histogram_;
};

// A CP437 text of the operations as a trimmed UTF-8 line; a leading "$" (the
// blinking mark) is dropped.
std::string PlainText(const std::string& cp437);

}  // namespace vk::batch
