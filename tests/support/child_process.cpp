/*
 * Forks a child that runs the body against a pipe, gathers what it writes until end of file, then
 * reaps it and hands back the raw wait status.
 */
#include "support/child_process.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace vk::test {

ChildOutcome RunInChild(const std::function<int(int outputFd)>& body) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(fds[0]);
    rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::_exit(body(fds[1]));
  }
  ::close(fds[1]);
  // With the parent's write end closed, read returns 0 once the child's copies are gone. Reading
  // before waitpid keeps a child that fills the pipe from blocking forever.
  ChildOutcome outcome;
  char chunk[256];
  ssize_t n;
  while ((n = ::read(fds[0], chunk, sizeof chunk)) > 0) outcome.output.append(chunk, static_cast<std::size_t>(n));
  ::close(fds[0]);
  ::waitpid(pid, &outcome.status, 0);
  return outcome;
}

std::string DescribeStatus(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
  return "status " + std::to_string(status);
}

}  // namespace vk::test
