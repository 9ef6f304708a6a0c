// What the batch program does with a terminal and with the card options: the
// progress bar appears only on a terminal; --slow and --base reach the card;
// --card and --sim win over the environment, which serves when they are absent.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "batch/batch_runner.h"
#include "support/test_paths.h"

namespace vk::test {
namespace {

int CountLines(const std::string& path, const std::string& line) {
  std::ifstream in(path);
  int n = 0;
  for (std::string l; std::getline(in, l);) n += l == line;
  return n;
}

TEST(BatchTerminal, TheProgressBarIsDrawnOnATerminalOnly) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  const BatchRun piped = RunBatch(dir, {"blank", "--type", "27C256", "--sim", config});
  EXPECT_EQ(piped.exitCode, 0);
  EXPECT_EQ(piped.err, "");

  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const std::string binary = BinaryDir() + "/veldraskonit-batch";
    if (::chdir(dir.path().c_str()) != 0) ::_exit(120);
    ::execl(binary.c_str(), binary.c_str(), "blank", "--type", "27C256", "--sim", config.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(121);
  }
  std::string seen;
  char chunk[512];
  for (ssize_t n; (n = ::read(master, chunk, sizeof chunk)) > 0;) seen.append(chunk, static_cast<std::size_t>(n));
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(seen.find("Leertest socket 1 [#....."), std::string::npos) << seen;
  EXPECT_NE(seen.find("[###############################]"), std::string::npos) << seen;
  EXPECT_NE(seen.find("socket 1: passed"), std::string::npos) << seen;
}

TEST(BatchTerminal, SlowAndBaseReachTheCard) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nbase = 0x2A0\nsocket1 = 27C256\n");
  const std::string trace = dir / "trace.txt";
  const std::vector<std::string> job = {"blank", "--type", "27C256", "--sim", config,
                                        "--end", "0xF",    "--base", "0x2A0"};
  ASSERT_EQ(RunBatch(dir, job, trace).exitCode, 0);
  EXPECT_EQ(CountLines(trace, "in 0x2A1 0xFF"), 16);
  const int plainWaits = CountLines(trace, "wait 1");

  auto slow = job;
  slow.push_back("--slow");
  ASSERT_EQ(RunBatch(dir, slow, trace).exitCode, 0);
  // One 0.1 ms wait before every one of the 16 reads.
  EXPECT_EQ(CountLines(trace, "wait 1"), plainWaits + 16);
}

TEST(BatchTerminal, CardAndSimOptionsOverrideTheEnvironment) {
  TempDir dir;
  const std::string standard = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  const std::string gang = dir.Write("gang.cfg", "speed = instant\nstate = gang-state\nadapter = gang\n");
  const std::vector<std::string> job = {"blank", "--type", "27C256", "--end", "0xF"};
  const auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = job;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  std::string allSockets;
  for (int s = 1; s <= 8; ++s) allSockets += "socket " + std::to_string(s) + ": passed\n";
  struct Case {
    const char* name;
    std::vector<std::string> extra;
    std::vector<std::pair<std::string, std::string>> env;
    int exitCode;
    std::string out;
    const char* err;
  };
  const Case cases[] = {
      {"the environment's card file", {}, {{"VELDRASKONIT_SIM", gang}}, 0, allSockets, ""},
      {"--sim before the environment", {"--sim", standard}, {{"VELDRASKONIT_SIM", gang}}, 0, "socket 1: passed\n", ""},
      {"the environment's unreadable file", {}, {{"VELDRASKONIT_SIM", dir / "none.cfg"}}, 3, "", "none.cfg"},
      {"the environment's backend", {"--sim", standard}, {{"VELDRASKONIT_CARD", "usb"}}, 3, "", "\"usb\""},
      {"--card before the environment",
       {"--sim", standard, "--card", "sim"},
       {{"VELDRASKONIT_CARD", "usb"}},
       0,
       "socket 1: passed\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BatchRun run = RunBatch(dir, with(c.extra), "", 0, c.env);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
    if (*c.err)
      EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    else
      EXPECT_EQ(run.err, "");
  }
}

}  // namespace
}  // namespace vk::test
