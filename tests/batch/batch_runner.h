#pragma once
// Runs the batch program as a child process against the virtual card, with a
// configuration file in a test's own directory.
#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace vk::test {

struct BatchRun {
  int exitCode = -1;     // -1 when it ended by a signal
  std::string out;       // stdout without its "duration: " line, which differs from run to run
  std::string duration;  // that line, empty when there was none
  std::string err;       // stderr
};

// The virtual card's configuration in dir ("speed = instant" and a state
// directory of its own are added), returning its path.
std::string WriteCardConfig(const TempDir& dir, const std::string& lines);

// Decides, line by line in order, when the trace has shown the moment to
// interrupt the job (it may count lines).
using TraceMoment = std::function<bool(const std::string& line)>;

// Runs veldraskonit-batch with args in dir, with VELDRASKONIT_SIM and
// VELDRASKONIT_CARD unset and VELDRASKONIT_TRACE set to trace when given;
// env then sets variables of its own. With interruptAt (and a trace) the
// signal interrupt goes to the job as soon as the trace has shown that
// moment; a job that never gets there is killed after two minutes.
// Whether the output holds part.
inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

BatchRun RunBatch(const TempDir& dir, const std::vector<std::string>& args, const std::string& trace = "",
                  const TraceMoment& interruptAt = {}, const std::vector<std::pair<std::string, std::string>>& env = {},
                  int interrupt = SIGINT);

// The card's writes in a trace, "out 0x284 0x00" each, in order.
std::vector<std::string> TraceOuts(const std::string& trace);

}  // namespace vk::test
