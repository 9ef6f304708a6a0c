#pragma once
// The progress of a job on a terminal (standard error): one line per socket
// with the operation in English, a bar, the percentage, the current chip
// address, the time since the operation started and an estimate of the time
// left. A ticker redraws it four times a second, so the clock moves even
// while a pass gives no step (a long pulse train, a GAL operation).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vk::batch {

// One socket's line, cut to width columns. fraction < 0: the operation has no
// steps (GAL), and only the operation and the time are shown.
std::string ProgressLineText(int socket, const std::string& operation, double fraction,
                             std::optional<std::uint32_t> address, std::chrono::milliseconds elapsed,
                             std::optional<std::chrono::milliseconds> left, std::size_t width);

class ProgressDisplay {
 public:
  // The range: its first chip address, its number of locations and the
  // locations between two progress steps; locations 0 for a GAL.
  ProgressDisplay(int fd, std::vector<int> sockets, std::uint32_t firstAddress, std::uint32_t locations,
                  std::uint32_t step);
  ~ProgressDisplay();
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;

  // An operation begins (read, verify, program, blank test): every socket
  // starts again at 0.
  void StartOperation(const std::string& operation);
  // One more progress step of the socket's pass; a new pass of the same
  // operation (the next gang socket) starts with ResetSocket.
  void Step(int socket);
  void ResetSocket(int socket);
  // The socket's pass has ended well: its whole range is done.
  void Passed(int socket);
  // The programming pass has reached this chip address on every socket.
  void Reached(std::uint32_t address);
  // Removes the lines; nothing is drawn after it.
  void Clear();

 private:
  struct Line {
    int socket = 1;
    std::uint32_t steps = 0;
    std::uint32_t done = 0;  // locations
    std::chrono::steady_clock::time_point started;
  };
  void DrawLocked();
  void Tick();

  int fd_;
  std::uint32_t firstAddress_, locations_, step_;
  std::vector<Line> lines_;
  std::string operation_;
  std::chrono::steady_clock::time_point lastDraw_;
  bool drawn_ = false;
  bool cleared_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread ticker_;
};

// The job's display on standard error: none when the job is quiet or standard
// error is no terminal.
std::unique_ptr<ProgressDisplay> OpenProgressDisplay(bool quiet, std::vector<int> sockets, std::uint32_t firstAddress,
                                                     std::uint32_t locations, std::uint32_t step);

}  // namespace vk::batch
