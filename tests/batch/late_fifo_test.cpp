// An image read from a FIFO waits for its writer, as cat does: a writer that
// comes a moment after the job starts gets its image read whole; an interrupt
// ends the wait as it ends a wait for the card.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "batch/batch_runner.h"

namespace vk::test {
namespace {

// A writer that opens the FIFO after delayMs, writes bytes (if any) and closes it.
pid_t LateWriter(const std::string& fifo, int delayMs, const std::string& bytes) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::usleep(static_cast<useconds_t>(delayMs) * 1000);
    // Without a reader the open fails (ENXIO) instead of waiting: a job that
    // did not wait has gone, and the writer gives up after ten seconds.
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 1000; ++tries) {
      fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd < 0) ::usleep(10 * 1000);
    }
    if (fd < 0 || ::fcntl(fd, F_SETFL, O_WRONLY) != 0) ::_exit(1);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) ::_exit(2);
      done += static_cast<std::size_t>(n);
    }
    ::_exit(::close(fd) == 0 ? 0 : 3);
  }
  return pid;
}

TEST(LateFifo, TheImageWaitsForItsWriter) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  const std::string erased(0x8000, '\xFF');
  const std::string hex = ":020000040000FA\n:0100000055AA\n:00000001FF\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string written;  // what the late writer sends
    int exitCode;
    const char* part;  // of standard output (passed) or standard error
  };
  const Case cases[] = {
      {"binary, writer after 0.5 s", {"verify", "--format", "bin"}, erased, 0, "socket 1: passed"},
      {"Intel HEX, writer after 0.5 s",
       {"verify", "--format", "ihex", "--start", "0", "--end", "0"},
       hex,
       1,
       "socket 1: failed"},
      {"writer that writes nothing", {"verify", "--format", "bin"}, "", 3, "fifo: the file is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fifo = dir / "fifo";
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const pid_t writer = LateWriter(fifo, 500, c.written);
    std::vector<std::string> args = c.args;
    for (const char* more : {"--type", "27C256", "--sim", config.c_str(), "--file", "fifo"}) args.push_back(more);
    const BatchRun run = RunBatch(dir, args);
    int status = 0;
    ::waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer could not write";
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
    EXPECT_TRUE(Has(run.exitCode == 3 ? run.err : run.out, c.part)) << run.out << run.err;
  }
}

// No writer ever comes: the interrupt ends the wait (exit 130), the card is
// left reset, and nothing was programmed.
TEST(LateFifo, AnInterruptEndsTheWaitForAWriter) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  const std::string trace = dir / "trace.txt";
  int lines = 0;
  // The signal comes once the card is reset and identified, while the job
  // waits for its image.
  const BatchRun run =
      RunBatch(dir, {"program", "--type", "27C256", "--sim", config, "--file", "fifo", "--format", "bin"}, trace,
               [&lines](const std::string&) { return ++lines == 4; });
  EXPECT_EQ(run.exitCode, 130) << run.out << run.err;
  EXPECT_TRUE(Has(run.err, "fifo: the read was interrupted")) << run.err;
  for (const std::string& line : TraceOuts(trace)) {
    if (line.rfind("out 0x285 ", 0) == 0) {
      EXPECT_EQ(line, "out 0x285 0x00");
    }
  }
}

}  // namespace
}  // namespace vk::test
