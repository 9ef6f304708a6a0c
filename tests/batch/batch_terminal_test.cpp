// What the batch program does with a terminal and with the card options: the
// progress bar appears only on a terminal; --slow and --base reach the card;
// --card and --sim win over the environment, which serves when they are absent.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "batch/batch_runner.h"
#include "support/test_paths.h"

namespace vk::test {
namespace {

// Compares whole lines, so "wait 1" does not count "wait 10". A file that cannot be opened counts
// as 0.
int CountLines(const std::string& path, const std::string& line) {
  std::ifstream in(path);
  int n = 0;
  for (std::string l; std::getline(in, l);) n += l == line;
  return n;
}

// Runs the same blank test twice, first with stdout and stderr redirected by RunBatch, then on a
// pseudo-terminal, and looks for the bar in each.
TEST(BatchTerminal, TheProgressBarIsDrawnOnATerminalOnly) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  const BatchRun piped = RunBatch(dir, {"blank", "--type", "27C256", "--sim", config});
  EXPECT_EQ(piped.exitCode, 0);
  // An empty stderr, together with the exit code, shows that the redirected run drew nothing
  // there.
  EXPECT_EQ(piped.err, "");

  int master = -1;
  // RunBatch redirects the streams, so this run is started by hand. forkpty makes the terminal the
  // child's stdin, stdout and stderr, and seen therefore holds both output streams mixed.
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
  // Read to the end before waiting: a child blocked on a full terminal buffer would not exit. On
  // Linux the read fails once the child's side is closed, which ends the loop just as a 0 does.
  for (ssize_t n; (n = ::read(master, chunk, sizeof chunk)) > 0;) seen.append(chunk, static_cast<std::size_t>(n));
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // In English from the first draw, and at the pass's end the whole range
  // with its last address; the lines are gone before the result.
  EXPECT_TRUE(
      std::regex_search(seen, std::regex("\rsocket 1 blank test \\[\\.{16}\\]   0%  elapsed \\d+:\\d\\d\x1b\\[K")))
      << seen;
  // A 27C256 holds 32K bytes, so a full pass ends at 0x07FFF. The closing escape sequence clears
  // the rest of the line, removing leftovers of a longer earlier draw.
  EXPECT_TRUE(std::regex_search(
      seen, std::regex("\rsocket 1 blank test \\[#{16}\\] 100%  0x07FFF  elapsed \\d+:\\d\\d  left 0:00\x1b\\[K")))
      << seen;
  EXPECT_EQ(seen.find("Leertest"), std::string::npos) << seen;
  // The carriage return and the escape sequence clear from the line's start to the end of the
  // screen, and the result must follow directly.
  EXPECT_NE(seen.find("\r\x1b[Jsocket 1: passed"), std::string::npos) << seen;
}

// Both options are checked by their effect in the trace, not by the program's output.
TEST(BatchTerminal, SlowAndBaseReachTheCard) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nbase = 0x2A0\nsocket1 = 27C256\n");
  const std::string trace = dir / "trace.txt";
  const std::vector<std::string> job = {"blank", "--type", "27C256", "--sim", config,
                                        "--end", "0xF",    "--base", "0x2A0"};
  ASSERT_EQ(RunBatch(dir, job, trace).exitCode, 0);
  // Addresses 0 to 0xF make 16 reads, each giving 0xFF from the erased part. The port is base + 1,
  // so reads at another base would leave this count at 0.
  EXPECT_EQ(CountLines(trace, "in 0x2A1 0xFF"), 16);
  // Taken before the second run, which writes its trace to the same path. It is the baseline for
  // waits that occur without --slow.
  const int plainWaits = CountLines(trace, "wait 1");

  auto slow = job;
  slow.push_back("--slow");
  ASSERT_EQ(RunBatch(dir, slow, trace).exitCode, 0);
  // One 0.1 ms wait before every one of the 16 reads.
  EXPECT_EQ(CountLines(trace, "wait 1"), plainWaits + 16);
}

// The two card files differ in their adapter, so the output tells which one was used: eight passed
// sockets for gang, one for standard.
TEST(BatchTerminal, CardAndSimOptionsOverrideTheEnvironment) {
  TempDir dir;
  const std::string standard = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  // Written directly because WriteCardConfig uses one fixed file name and state directory; this
  // card needs its own of both.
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
    // A part that stderr must contain; an empty string demands an empty stderr.
    const char* err;
  };
  // The last two cases differ in --card sim alone: --sim names a card file but does not override
  // the backend from the environment, so "usb" still gives exit 3 until --card replaces it.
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
    // The 0 makes an empty TraceMoment, so no interrupt is sent. RunBatch clears both variables
    // before setting c.env, which keeps the tester's own environment out of the result.
    const BatchRun run = RunBatch(dir, with(c.extra), "", 0, c.env);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
    if (*c.err)
      EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    else
      EXPECT_EQ(run.err, "");
  }
}

TEST(BatchTerminal, QuietAndVerboseOutput) {
  TempDir dir;
  // The fault puts 0x00 at address 0x10 of socket 2, inside the tested range 0 to 0xFF. Socket 1
  // passes, so each run has one result of either kind.
  const std::string config = WriteCardConfig(dir, "adapter = gang\nfault = socket2 notErased 0x10 0x00\n");
  const std::vector<std::string> job = {"blank",     "--type", "27C256", "--sim", config,
                                        "--sockets", "1,2",    "--end",  "0xFF"};
  const auto with = [&](const char* flag) {
    std::vector<std::string> args = job;
    args.push_back(flag);
    return args;
  };
  const BatchRun quiet = RunBatch(dir, with("-q"));
  EXPECT_EQ(quiet.exitCode, 1);
  // The failing socket alone, and no duration.
  EXPECT_EQ(quiet.out, "socket 2: failed: Eprom nicht gelöscht! (Eprom-Adr.: 00010 = 00)\n");
  EXPECT_EQ(quiet.duration, "");

  const BatchRun verbose = RunBatch(dir, with("-v"));
  EXPECT_EQ(verbose.exitCode, 1);
  // regex_match must cover the whole output, so an extra or missing line fails. The duration line
  // is absent here because RunBatch has moved it to verbose.duration.
  EXPECT_TRUE(std::regex_match(verbose.out, std::regex("type 27C256 +Intel +32K x 8 CMOS +27256 +32K x 8 +VPP 12.5 V +"
                                                       "VCC 6 V intelligent: 1 ms pulses, at most 25, "
                                                       "over-programming factor 3\n"
                                                       "socket 1: passed\n"
                                                       "socket 2: failed: .*\n"
                                                       "phase blank test: \\d+\\.\\d{3} s\n")))
      << verbose.out;
  EXPECT_TRUE(std::regex_match(verbose.duration, std::regex("duration: \\d+\\.\\d{3} s\n"))) << verbose.duration;

  // No type or card is given: the clash of the two flags is reported with exit 2, apart from the 1
  // of a failed socket.
  const BatchRun both = RunBatch(dir, {"blank", "-q", "-v"});
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_NE(both.err.find("-q and -v exclude each other"), std::string::npos) << both.err;
}

}  // namespace
}  // namespace vk::test
