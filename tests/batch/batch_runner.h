#pragma once
// Runs the batch program as a child process against the virtual card, with a
// configuration file in a test's own directory.
#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace vk::test {

struct BatchRun {
  int exitCode = -1;  // -1 when it ended by a signal
  std::string out;    // stdout
  std::string err;    // stderr
};

// The virtual card's configuration in dir ("speed = instant" and a state
// directory of its own are added), returning its path.
std::string WriteCardConfig(const TempDir& dir, const std::string& lines);

// Runs veldraskonit-batch with args in dir, with VELDRASKONIT_SIM and
// VELDRASKONIT_CARD unset and VELDRASKONIT_TRACE set to trace when given;
// env then sets variables of its own. interruptAfterMs > 0 sends the signal
// interrupt that long after the start.
BatchRun RunBatch(const TempDir& dir, const std::vector<std::string>& args, const std::string& trace = "",
                  int interruptAfterMs = 0, const std::vector<std::pair<std::string, std::string>>& env = {},
                  int interrupt = SIGINT);

}  // namespace vk::test
