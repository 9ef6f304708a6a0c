#pragma once
// The access log's file, written by a thread of its own: a write that waits
// for a busy disk must not hold the supervisor, whose every delay lengthens
// the interval the program's accesses are judged by. Lines are kept in memory
// until the thread runs (Start, after the program's process is forked).
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vk::emulated_bus {

class AccessLog {
 public:
  AccessLog() = default;
  ~AccessLog();  // writes what is left
  AccessLog(const AccessLog&) = delete;
  AccessLog& operator=(const AccessLog&) = delete;

  // fd < 0: no log.
  void Open(int fd) { fd_ = fd; }
  void Start();
  // One whole line, with its line end.
  void Add(const char* line, std::size_t length);

 private:
  void Drain();

  int fd_ = -1;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  bool ending_ = false;
  std::thread writer_;
};

}  // namespace vk::emulated_bus
