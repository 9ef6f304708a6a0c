// --log: one JSON line per job, whole even when two jobs append at once, and
// a log that cannot be opened stops the job before the card is touched.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "batch/batch_runner.h"
#include "platform/sha256.h"
#include "support/child_process.h"
#include "support/test_paths.h"

namespace vk::test {
namespace {

// Runs the batch program against simulated cards and checks what each run leaves in the job log. A
// test writes a card config and an image into its own TempDir, runs the jobs, then splits the log
// with Lines and looks for digests made with Sha. The concurrent test forks two shells instead of
// using RunBatch, so that their jobs overlap. The last test passes log names that must be refused
// and checks that no card trace appears.
std::string Sha(const std::string& bytes) {
  return platform::Sha256Hex({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// getline drops the newline, so a final newline adds no entry, but an empty line in the middle
// does: "a\n\nb\n" gives three entries. A stray blank line in the log therefore upsets the counts
// below.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(JobLog, OneLinePerJobWithWhatWentIntoTheChip) {
  TempDir dir;
  // Only socket 2 has the fault, and 0x10 lies inside the range 0 to 0xFF. The same config thus
  // gives a pass on sockets 1 and 3 and a failure on socket 2.
  const std::string config = WriteCardConfig(dir, "adapter = gang\nfault = socket2 neverPrograms 0x10\n");
  // 0x100 bytes fill the range up to --end 0xFF exactly, so one digest serves for both the file
  // and the chip contents.
  std::string image(0x100, '\x5A');
  dir.Write("image.bin", image);
  const BatchRun program = RunBatch(dir, {"program", "--type", "27C256", "--sim", config, "--file", "image.bin",
                                          "--end", "0xFF", "--sockets", "1,3", "--log", "jobs.log"});
  ASSERT_EQ(program.exitCode, 0) << program.err;
  const BatchRun failing = RunBatch(dir, {"program", "--type", "27C256", "--sim", config, "--file", "image.bin",
                                          "--end", "0xFF", "--sockets", "2", "--log", "jobs.log"});
  EXPECT_EQ(failing.exitCode, 1);
  // A job refused for its type still gets a line, and that line still carries the digest of the
  // image file.
  const BatchRun refused =
      RunBatch(dir, {"verify", "--type", "27C999", "--sim", config, "--file", "image.bin", "--log", "jobs.log"});
  EXPECT_EQ(refused.exitCode, 2);

  const std::vector<std::string> lines = Lines(dir.Read("jobs.log"));
  // The jobs ran one after another, so lines[0] to lines[2] follow their order. ASSERT stops here
  // before a missing line is indexed.
  ASSERT_EQ(lines.size(), 3u) << dir.Read("jobs.log");
  // The zeroed array and the size less one keep a terminator even when the host name is cut short.
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  for (const std::string& line : lines) {
    EXPECT_TRUE(line.starts_with("{\"time\":\"20")) << line;
    EXPECT_TRUE(Has(line, std::string("\"host\":\"") + host + "\"")) << line;
    EXPECT_TRUE(Has(line, "\"file\":{\"path\":\"image.bin\",\"sha256\":\"" + Sha(image) + "\"}")) << line;
  }
  EXPECT_TRUE(Has(lines[0],
                  "\"command\":\"program\",\"type\":\"27C256\",\"adapter\":\"gang\",\"sockets\":[1,3],"
                  "\"range\":{\"start\":0,\"end\":255,\"bufferStart\":0},"))
      << lines[0];
  EXPECT_TRUE(Has(lines[0], "\"result\":\"passed\",\"exitCode\":0,\"socketResults\":[{\"socket\":1,\"passed\":true,"))
      << lines[0];
  EXPECT_TRUE(Has(lines[0], "\"contentsSha256\":\"" + Sha(image) + "\"}")) << lines[0];
  // A chip that did not take the image: no contents to prove.
  EXPECT_TRUE(Has(lines[1], "\"result\":\"failed\",\"exitCode\":1,\"socketResults\":[{\"socket\":2,\"passed\":false,"))
      << lines[1];
  EXPECT_FALSE(Has(lines[1], "contentsSha256")) << lines[1];
  EXPECT_TRUE(Has(lines[2], "\"result\":\"error\",\"exitCode\":2,\"message\":\"no usable type \\\"27C999\\\""))
      << lines[2];
}

TEST(JobLog, TwoJobsAtOnceNeverInterleaveALine) {
  TempDir dir;
  // The full path matters: each child changes to its own directory, where a bare name would make
  // two separate logs.
  const std::string log = dir / "shared.log";
  constexpr int kJobs = 12;
  std::vector<pid_t> children;
  for (const char* name : {"a", "b"}) {
    const std::string own = dir.MakeDir(name);
    // Each its own virtual card (one program per card), both one log.
    dir.Write(std::string(name) + "/card.cfg",
              "speed = instant\nstate = state\nadapter = standard\nsocket1 = 27C010\n");
    // Each image is filled with its own letter, so the digest in a line tells which child wrote
    // it.
    dir.Write(std::string(name) + "/image.bin", std::string(0x20000, name[0]));
    const std::string script = "for i in $(seq " + std::to_string(kJobs) + "); do '" + BinaryDir() +
                               "/veldraskonit-batch' verify --type 27C010 --sim card.cfg --file image.bin --log '" +
                               log + "' >/dev/null 2>&1; done";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child leaves through _exit, so it neither runs the parent's exit handlers nor flushes
      // its copied output buffers.
      if (::chdir(own.c_str()) != 0) ::_exit(120);
      ::execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
      ::_exit(121);
    }
    // Both children are started before either is waited for; waiting inside this loop would run
    // them one after the other.
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The exit status itself is not compared. A child that left with 120 or 121 ran no jobs and
    // shows as 12 missing lines below.
    EXPECT_TRUE(WIFEXITED(status));
  }
  const std::vector<std::string> lines = Lines(dir.Read("shared.log"));
  ASSERT_EQ(lines.size(), 2u * kJobs);
  int fromA = 0;
  for (const std::string& line : lines) {
    // Every line whole: one object, one job's file.
    EXPECT_TRUE(line.starts_with("{\"time\":") && line.ends_with("}")) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '{'), std::count(line.begin(), line.end(), '}')) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 0);
    fromA += Has(line, Sha(std::string(0x20000, 'a')));
  }
  // With 24 lines in total, 12 from a leaves 12 for b, so neither child lost or doubled a line.
  EXPECT_EQ(fromA, kJobs);
}

TEST(JobLog, ALogThatCannotBeOpenedStopsTheJobBeforeTheCard) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  const std::string trace = dir / "trace.txt";
  dir.MakeDir("logs");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // /dev/null opens for appending: it is refused for what it is.
  for (const char* log : {"logs", "fifo", "missing/jobs.log", "/dev/null"}) {
    SCOPED_TRACE(log);
    const BatchRun run = RunBatch(dir, {"blank", "--type", "27C256", "--sim", config, "--log", log}, trace);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(Has(run.err, std::string(log) + ": the job log")) << run.err;
    // The backend is opened first (it gives up root before any file of the
    // user's is opened), but no access reaches the card.
    std::ifstream accesses(trace);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(accesses), {}), "") << "the card was touched";
  }
}

// On a full file system the job's line does not fit: the job says so with
// exit 3, and the log keeps the lines it had, with no half line for the next
// job's to be glued onto. The log lives on a small tmpfs of a child's own
// mount namespace (as root only).
TEST(JobLog, ALineThatDoesNotFitIsTakenBackWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root for a tmpfs in a mount namespace of its own";
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  const std::string logs = dir.MakeDir("logs");
  const test::ChildOutcome child = test::RunInChild([&](int out) {
    const auto say = [out](const std::string& text) {
      (void)!::write(out, text.data(), text.size());
      return 0;
    };
    if (::unshare(CLONE_NEWNS) != 0) return say("skip: no mount namespace");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return say("skip: mounts not private");
    if (::mount("tmpfs", logs.c_str(), "tmpfs", 0, "size=32k") != 0) return say("skip: no tmpfs");
    // An earlier record that ends near the end of its page: the next line
    // starts in that page and runs out of room in the next.
    const std::string earlier = "{\"earlier\":\"" + std::string(4000, 'x') + "\"}\n";
    const std::string log = logs + "/jobs.log", filler = logs + "/filler";
    std::ofstream(log) << earlier;
    {
      std::ofstream fill(filler);
      const std::string chunk(4096, 'f');
      while (fill.write(chunk.data(), chunk.size())) {
      }
    }
    const std::vector<std::string> job = {"blank", "--type", "27C256", "--sim", config, "--log", log};
    const BatchRun full = RunBatch(dir, job);
    std::ifstream after(log);
    const std::string kept(std::istreambuf_iterator<char>(after), {});
    ::unlink(filler.c_str());
    const BatchRun roomy = RunBatch(dir, job);
    std::ifstream last(log);
    const std::string two(std::istreambuf_iterator<char>(last), {});
    return say(std::to_string(full.exitCode) + "|" + full.err + "|" + (kept == earlier ? "kept" : "changed:" + kept) +
               "|" + std::to_string(roomy.exitCode) + "|" + two.substr(std::min(two.size(), earlier.size())));
  });
  ASSERT_TRUE(WIFEXITED(child.status)) << test::DescribeStatus(child.status);
  if (child.output.starts_with("skip: ")) GTEST_SKIP() << child.output;
  std::vector<std::string> parts;
  std::istringstream in(child.output);
  for (std::string part; std::getline(in, part, '|');) parts.push_back(part);
  ASSERT_EQ(parts.size(), 5u) << child.output;
  EXPECT_EQ(parts[0], "3");
  EXPECT_TRUE(Has(parts[1], "jobs.log: the job log cannot be written (No space left on device)")) << parts[1];
  EXPECT_EQ(parts[2], "kept");
  EXPECT_EQ(parts[3], "0");
  const std::vector<std::string> added = Lines(parts[4]);
  ASSERT_EQ(added.size(), 1u) << parts[4];
  EXPECT_TRUE(added[0].starts_with("{\"time\":") && added[0].ends_with("}")) << added[0];
}

}  // namespace
}  // namespace vk::test
