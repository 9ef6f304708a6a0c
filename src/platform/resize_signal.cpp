#include "platform/resize_signal.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace vk::platform {

namespace {

volatile std::sig_atomic_t wakeWriteFd = -1;

void OnResize(int) {
  const int savedErrno = errno;
  screenResizeSignalled = 1;
  if (wakeWriteFd >= 0) {
    const char byte = 0;
    // A full pipe already holds a wake-up: nothing is lost.
    ssize_t r = write(wakeWriteFd, &byte, 1);
    (void)r;
  }
  errno = savedErrno;
}

}  // namespace

void InstallResizeSignal(int wakeFd) {
  wakeWriteFd = wakeFd;
  struct sigaction action {};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  // Reads and writes in progress go on; only a wait ends early.
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, nullptr);
}

void TakeResizeSignal(int readFd) {
  screenResizeSignalled = 0;
  if (readFd < 0) return;
  char buffer[64];
  while (read(readFd, buffer, sizeof buffer) > 0) {
  }
}

}  // namespace vk::platform
