#pragma once
// The terminal's change of size (SIGWINCH). The terminal driver installs the
// handler and takes the notice; a long card operation reads the flag between
// locations (one load, no call) so that the screen is shown again at once and
// not only at the pass's next progress step.
#include <csignal>

namespace vk::platform {

inline volatile std::sig_atomic_t screenResizeSignalled = 0;

inline bool ScreenResizePending() { return screenResizeSignalled != 0; }

// Installs the SIGWINCH handler: it sets the flag and writes one byte to
// wakeFd (the write end of a non-blocking pipe that the driver's wait watches;
// -1 for none), so that a wait for input ends at once.
void InstallResizeSignal(int wakeFd);

// Clears the flag and empties the pipe whose read end is readFd (-1: none).
void TakeResizeSignal(int readFd);

}  // namespace vk::platform
