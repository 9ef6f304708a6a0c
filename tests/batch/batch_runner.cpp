#include "batch/batch_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/child_process.h"
#include "support/test_paths.h"

namespace vk::test {

std::string WriteCardConfig(const TempDir& dir, const std::string& lines) {
  return dir.Write("card.cfg", "speed = instant\nstate = state\n" + lines);
}

BatchRun RunBatch(const TempDir& dir, const std::vector<std::string>& args, const std::string& trace,
                  int interruptAfterMs, const std::vector<std::pair<std::string, std::string>>& env, int interrupt) {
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
      for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(binary.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(binary.c_str(), argv.data());
      ::_exit(121);
    };
    if (interruptAfterMs <= 0) exec();
    const pid_t pid = ::fork();
    if (pid == 0) exec();
    ::usleep(static_cast<useconds_t>(interruptAfterMs) * 1000);
    ::kill(pid, interrupt);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // As a shell reports it: 128 + the signal that ended it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  });
  BatchRun run;
  if (WIFEXITED(outcome.status)) run.exitCode = WEXITSTATUS(outcome.status);
  run.out = outcome.output;
  run.err = dir.Read("stderr.txt");
  return run;
}

}  // namespace vk::test
