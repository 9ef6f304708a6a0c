#include "emulated_bus/access_log.h"

#include <unistd.h>

namespace vk::emulated_bus {

AccessLog::~AccessLog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  wake_.notify_one();
  if (writer_.joinable()) writer_.join();
  else Drain();
}

void AccessLog::Start() {
  if (fd_ >= 0 && !writer_.joinable()) writer_ = std::thread([this] { Drain(); });
}

void AccessLog::Add(const char* line, std::size_t length) {
  if (fd_ < 0) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.append(line, length);
  }
  wake_.notify_one();
}

void AccessLog::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return ending_ || !pending_.empty(); });
    std::string chunk;
    chunk.swap(pending_);
    const bool last = ending_;
    lock.unlock();
    // Whole lines in each write: a reader that polls the file sees no half line.
    for (std::size_t done = 0; done < chunk.size();) {
      const ssize_t n = ::write(fd_, chunk.data() + done, chunk.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    lock.lock();
    if (last && pending_.empty()) return;
  }
}

}  // namespace vk::emulated_bus
