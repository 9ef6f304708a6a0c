/*
 * Starts the batch program in a forked child, gathers its output and exit status, and can signal
 * it at a chosen point of its trace. RunBatch sets up the directory, streams and environment
 * before the exec. When a moment is given, the child forks once more: the grandchild becomes the
 * program, while the process between them polls the trace through WaitForMoment, sends the signal
 * and passes the job's status up. Callers write the card file first and may read the trace with
 * TraceOuts afterwards.
 */
#include "batch/batch_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "support/child_process.h"
#include "support/test_paths.h"

namespace vk::test {

// The fixed part ends in a newline, so the first of the caller's lines starts a line of its own.
std::string WriteCardConfig(const TempDir& dir, const std::string& lines) {
  return dir.Write("card.cfg", "speed = instant\nstate = state\n" + lines);
}

namespace {

// A harness limit only: far beyond what any job here takes to reach its moment.
constexpr int kMomentLimitMs = 120000;

// Follows the trace as the job writes it until a line is the moment (true), or
// the job ends first or the limit passes (false; status then holds how the job
// ended, killed at the limit).
bool WaitForMoment(pid_t pid, const std::string& trace, const TraceMoment& moment, int& status) {
  // Keeps an unfinished line between reads: "out 0x2" followed by "84 0x00\n" reaches moment once,
  // as one line.
  std::string pending;
  int fd = -1;
  for (int waited = 0; waited < kMomentLimitMs; waited += 2) {
    // The trace may not exist yet, so opening is tried again each round. Once open, the descriptor
    // keeps its offset and later reads return just what was added.
    if (fd < 0) fd = ::open(trace.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      char chunk[65536];
      ssize_t n;
      while ((n = ::read(fd, chunk, sizeof chunk)) > 0) {
        pending.append(chunk, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
          if (moment(pending.substr(0, end))) {
            ::close(fd);
            return true;
          }
        }
      }
    }
    // This reaps the job, so its pid must not be signalled or waited for afterwards.
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      if (fd >= 0) ::close(fd);
      return false;
    }
    ::usleep(2000);
  }
  if (fd >= 0) ::close(fd);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return false;
}

}  // namespace

BatchRun RunBatch(const TempDir& dir, const std::vector<std::string>& args, const std::string& trace,
                  const TraceMoment& interruptAt, const std::vector<std::pair<std::string, std::string>>& env,
                  int interrupt) {
  const std::string binary = BinaryDir() + "/veldraskonit-batch";
  const std::string errPath = dir / "stderr.txt";
  const ChildOutcome outcome = RunInChild([&](int outputFd) {
    const auto exec = [&] {
      if (::chdir(dir.path().c_str()) != 0) ::_exit(120);
      const int errFd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(outputFd, 1);
      ::dup2(errFd, 2);
      ::unsetenv("VELDRASKONIT_SIM");
      ::unsetenv("VELDRASKONIT_CARD");
      if (trace.empty())
        ::unsetenv("VELDRASKONIT_TRACE");
      else
        ::setenv("VELDRASKONIT_TRACE", trace.c_str(), 1);
      // Set last, so that a test can give back a variable cleared above.
      for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(binary.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(binary.c_str(), argv.data());
      ::_exit(121);
    };
    // exec does not return; without a moment this child itself becomes the program.
    if (!interruptAt) exec();
    const pid_t pid = ::fork();
    if (pid == 0) exec();
    int status = 0;
    if (WaitForMoment(pid, trace, interruptAt, status)) {
      ::kill(pid, interrupt);
      ::waitpid(pid, &status, 0);
    }
    // As a shell reports it: 128 + the signal that ended it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  });
  BatchRun run;
  if (WIFEXITED(outcome.status)) run.exitCode = WEXITSTATUS(outcome.status);
  run.out = outcome.output;
  // Accepted at the start of a line. "socket 1: passed\nduration: 0.012 s\n" matches at 17, and
  // erasing 18 characters leaves the socket line whole.
  if (const auto at = run.out.find("duration: "); at != std::string::npos && (at == 0 || run.out[at - 1] == '\n')) {
    const auto end = run.out.find('\n', at);
    run.duration = run.out.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    run.out.erase(at, run.duration.size());
  }
  run.err = dir.Read("stderr.txt");
  return run;
}

std::vector<std::string> TraceOuts(const std::string& trace) {
  std::ifstream in(trace);
  std::vector<std::string> outs;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("out ", 0) == 0) outs.push_back(line);
  return outs;
}

}  // namespace vk::test
