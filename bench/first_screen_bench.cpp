// The console's first complete screen as a terminal sees it: the program is
// started on an 80 x 25 pseudo-terminal, and the time from the fork to the
// last byte it writes before it goes quiet (nothing more for kQuiet) is its
// first screen. Beside it, in the same iteration, `vim -u NONE` started the
// same way is the anchor (skipped, and said so in the label, when vim is not
// installed). Counters: console_ms, vim_ms and their ratio (aim: at most 1.2).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kQuiet = std::chrono::milliseconds(250);
constexpr auto kLongest = std::chrono::seconds(10);

std::string ConsolePath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "veldraskonit").string();
}

std::string VimPath() {
  for (const char* p : {"/usr/bin/vim", "/usr/bin/vim.basic", "/usr/local/bin/vim"})
    if (access(p, X_OK) == 0) return p;
  return "";
}

// Seconds from the fork to the last byte before kQuiet of silence; the
// program is then ended. A negative result: the program wrote nothing.
double FirstScreenSeconds(const std::vector<std::string>& argv, const std::string& workDir) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const Clock::time_point start = Clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return -1;
  if (pid == 0) {
    if (chdir(workDir.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("HOME", workDir.c_str(), 1);
    setenv("XDG_STATE_HOME", workDir.c_str(), 1);
    unsetenv("VELDRASKONIT_SIM");
    unsetenv("VELDRASKONIT_TRACE");
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  Clock::time_point last = start;
  bool any = false;
  char buffer[4096];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(kQuiet.count()));
    if (ready <= 0 || Clock::now() - start > kLongest) break;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    last = Clock::now();
    any = true;
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(master);
  return any ? std::chrono::duration<double>(last - start).count() : -1;
}

void BM_FirstScreenBesideVim(benchmark::State& state) {
  const std::string console = ConsolePath();
  const std::string vim = VimPath();
  char pattern[] = "/tmp/vk-first-screen-XXXXXX";
  const std::string work = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
  double consoleTotal = 0, vimTotal = 0;
  for (auto _ : state) {
    const double c = FirstScreenSeconds({console}, work);
    if (c < 0) {
      state.SkipWithError(("no output from " + console).c_str());
      break;
    }
    consoleTotal += c;
    state.SetIterationTime(c);
    if (!vim.empty()) vimTotal += FirstScreenSeconds({vim, "-u", "NONE"}, work);
  }
  std::filesystem::remove_all(work);
  const double n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters["console_ms"] = consoleTotal / n * 1000;
  if (vim.empty()) {
    state.SetLabel("vim not installed: no anchor");
    return;
  }
  state.counters["vim_ms"] = vimTotal / n * 1000;
  state.counters["ratio"] = consoleTotal / vimTotal;
}
BENCHMARK(BM_FirstScreenBesideVim)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
