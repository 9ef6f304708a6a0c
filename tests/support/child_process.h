#pragma once
// Runs a piece of a test in a forked child, for what must not happen to the
// test process itself: signals with their default action, a change of user,
// resource limits.
#include <functional>
#include <string>

namespace vk::test {

struct ChildOutcome {
  int status = 0;      // as waitpid gives it
  std::string output;  // everything the child wrote to its output descriptor
};

// body runs in the child with the write end of a pipe; the child ends with
// body's return value as exit code unless body ends it otherwise. No core
// files are written.
ChildOutcome RunInChild(const std::function<int(int outputFd)>& body);

// "killed by signal N" / "exited with N", for failure messages.
std::string DescribeStatus(int status);

}  // namespace vk::test
