#include "platform/input_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace vk::platform {
namespace {

// Small enough to test both sides of the edge cheaply: 1024 bytes are accepted, 1025 are too
// large.
constexpr std::size_t kLimit = 1024;

struct Source {
  const char* what;
  // An empty name means the source could not be made, which fails the test before anything is
  // read.
  std::function<std::string(const test::TempDir&)> make;  // the name to read
  bool streams;                                           // acceptStreams
  bool ok;
  InputProblem problem;
  std::size_t bytes;  // what a successful read gives
};

// Nobody opens the writing end, so a reader that waited for a writer would hang the test.
std::string Fifo(const test::TempDir& dir) {
  const std::string path = dir / "pipe";
  return ::mkfifo(path.c_str(), 0600) == 0 ? path : "";
}

// A FIFO whose writer comes a moment after the reader has opened it, writes
// what is given and goes. The writer is a grandchild, so no child is left
// for the test to reap; it gives up after ten seconds without a reader.
std::function<std::string(const test::TempDir&)> FifoWithLateWriter(std::string bytes) {
  return [bytes](const test::TempDir& dir) {
    const std::string path = Fifo(dir);
    if (path.empty()) return path;
    const pid_t child = ::fork();
    if (child == 0) {
      if (::fork() != 0) ::_exit(0);
      ::usleep(200 * 1000);
      for (int tries = 0; tries < 1000; ++tries) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          (void)!::write(fd, bytes.data(), bytes.size());
          ::_exit(0);
        }
        ::usleep(10 * 1000);
      }
      ::_exit(1);
    }
    ::waitpid(child, nullptr, 0);
    return path;
  };
}

std::string Sparse(const test::TempDir& dir) {
  // The file has to exist first, because truncate does not create it.
  const std::string path = dir.Write("huge.bin", "");
  // Several gigabytes that take no room: the size alone must refuse them.
  return ::truncate(path.c_str(), 6LL << 30) == 0 ? path : "";
}

const Source kSources[] = {
    {"ordinary file", [](const test::TempDir& d) { return d.Write("a.bin", std::string(kLimit, 'x')); }, false, true,
     InputProblem::None, kLimit},
    {"empty file", [](const test::TempDir& d) { return d.Write("e.bin", ""); }, false, true, InputProblem::None, 0},
    {"file one byte over the limit",
     [](const test::TempDir& d) { return d.Write("b.bin", std::string(kLimit + 1, 'x')); }, false, false,
     InputProblem::TooLarge, 0},
    {"sparse file of 6 GB", Sparse, false, false, InputProblem::TooLarge, 0},
    {"directory", [](const test::TempDir& d) { return d.MakeDir("sub"); }, true, false, InputProblem::Directory, 0},
    {"missing", [](const test::TempDir& d) { return d / "missing"; }, false, false, InputProblem::CannotOpen, 0},
    {"FIFO where a file is needed", Fifo, false, false, InputProblem::NotOrdinary, 0},
    {"FIFO whose writer comes later, streams taken", FifoWithLateWriter("late"), true, true, InputProblem::None, 4},
    {"FIFO whose writer comes later and writes nothing", FifoWithLateWriter(""), true, true, InputProblem::None, 0},
    {"/dev/zero where a file is needed", [](const test::TempDir&) { return std::string("/dev/zero"); }, false, false,
     InputProblem::NotOrdinary, 0},
    {"/dev/zero, streams taken", [](const test::TempDir&) { return std::string("/dev/zero"); }, true, false,
     InputProblem::TooLarge, 0},
    {"/dev/null, streams taken", [](const test::TempDir&) { return std::string("/dev/null"); }, true, true,
     InputProblem::None, 0},
};

TEST(InputFile, EachSourceIsReadWithinItsBoundOrRefusedBeforeReading) {
  for (const Source& s : kSources) {
    SCOPED_TRACE(s.what);
    test::TempDir dir;
    const std::string name = s.make(dir);
    ASSERT_FALSE(name.empty());
    const WholeInput input = ReadWholeInput(name, kLimit, s.streams);
    EXPECT_EQ(input.ok, s.ok);
    EXPECT_EQ(input.problem, s.problem);
    // A refused input hands back no bytes, not even the part of a stream that came before the
    // limit.
    EXPECT_EQ(input.bytes.size(), s.bytes);
  }
}

TEST(InputFile, AnUnreadableFileCannotBeOpened) {
  test::TempDir dir;
  const std::string file = dir.Write("secret.bin", "data");
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  // Root reads anything; nobody does not.
  const auto outcome = test::RunInChild([&](int) {
    // The group goes first, since without user id 0 the process may no longer change it. Setting
    // all three ids cannot be undone, which is why this happens in a child; 9 reports that the
    // change failed.
    if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)) return 9;
    const WholeInput input = ReadWholeInput(file, kLimit);
    return !input.ok && input.problem == InputProblem::CannotOpen && input.error == EACCES ? 0 : 1;
  });
  EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << test::DescribeStatus(outcome.status);
}

TEST(InputFile, AStreamIsReadToItsEndAndStandardInputIsLeftOpen) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  // The 11 bytes fit in the pipe's buffer, so the write returns though nobody reads yet; closing
  // the writing end then gives the reader its end of input.
  ASSERT_EQ(::write(pipeFds[1], "S9030000FC\n", 11), 11);
  ::close(pipeFds[1]);
  // Kept so that the tests after this one get the original standard input back.
  const int savedIn = ::dup(STDIN_FILENO);
  ASSERT_EQ(::dup2(pipeFds[0], STDIN_FILENO), STDIN_FILENO);
  ::close(pipeFds[0]);
  {
    // The inner block destroys this object before the descriptor is tested below.
    InputFile in;
    in.UseStandardInput();
    EXPECT_FALSE(in.ordinary());
    std::string bytes;
    EXPECT_TRUE(in.ReadAll(kLimit, bytes));
    EXPECT_EQ(bytes, "S9030000FC\n");
  }
  // F_GETFD gives -1 for a closed descriptor, so this shows that the destructor did not close
  // standard input.
  EXPECT_NE(::fcntl(STDIN_FILENO, F_GETFD), -1);
  ::dup2(savedIn, STDIN_FILENO);
  ::close(savedIn);
}

}  // namespace
}  // namespace vk::platform
