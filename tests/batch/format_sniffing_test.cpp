// Without --format and a telling extension the content decides the format:
// for files and for standard input through a pipe, which the reader then
// still gets whole.
#include "batch/format_sniffing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "batch/batch_runner.h"
#include "support/test_paths.h"

namespace vk::test {
namespace {

using batch::FileFormat;

TEST(FormatSniffing, TheStartOfTheContentDecides) {
  struct Case {
    std::string head;
    FileFormat format;
  };
  const Case cases[] = {
      {":10000000000102030405060708090A0B0C0D0E0F78\r\n", FileFormat::IntelHex},
      {"\r\n  :00000001FF\r\n", FileFormat::IntelHex},
      {"S00600004844521B\r\nS1130000", FileFormat::SRecord},
      {"S9030000FC\n", FileFormat::SRecord},
      {"\x02GAL16V8 design\r\n*QF2194*\r\n*L0000 0000*\r\n\x03"
       "0000",
       FileFormat::Jedec},
      {"GAL16V8\r\n*QF2194*QP20*\r\n", FileFormat::Jedec},
      // Text without fields, an "S" not followed by a digit, bytes: binary.
      {"hello world\n", FileFormat::Binary},
      {"SX0000", FileFormat::Binary},
      {std::string("\x00\x01:*", 4), FileFormat::Binary},
      {"", FileFormat::Binary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    EXPECT_EQ(batch::SniffFormat(c.head), c.format);
  }
}

// Runs "sh -c script" in dir; its exit code.
int Shell(const TempDir& dir, const std::string& script) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(120);
    ::unsetenv("VELDRASKONIT_SIM");
    ::unsetenv("VELDRASKONIT_CARD");
    ::execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
    ::_exit(121);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FormatSniffing, FilesAndPipesWithoutAFormat) {
  TempDir dir;
  const std::string config = WriteCardConfig(dir, "adapter = standard\nsocket1 = 27C256\n");
  // Bytes 0x00 .. 0x0F at 0x100, as HEX and as S-records.
  const std::string hex = ":10010000000102030405060708090A0B0C0D0E0F77\r\n:00000001FF\r\n";
  const std::string srec = "S1130100000102030405060708090A0B0C0D0E0F73\r\nS9030000FC\r\n";
  dir.Write("image.hex", hex);
  dir.Write("image.dat", srec);
  const std::string batch = "'" + BinaryDir() + "/veldraskonit-batch'";
  const std::string job = " --type 27C256 --sim card.cfg --end 0x1FF";
  ASSERT_EQ(Shell(dir, "cat image.hex | " + batch + " program" + job + " --file - >out.txt 2>err.txt"), 0)
      << dir.Read("err.txt");
  // The same bytes from a file whose name says nothing.
  EXPECT_EQ(Shell(dir, batch + " verify" + job + " --file image.dat >out.txt 2>err.txt"), 0) << dir.Read("err.txt");
  // Read back to standard output through a pipe.
  ASSERT_EQ(Shell(dir, batch + " read" + job + " --file - --format bin 2>err.txt | cat >back.bin"), 0);
  const std::string back = dir.Read("back.bin");
  ASSERT_EQ(back.size(), 0x200u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(back[0x100 + static_cast<std::size_t>(i)], static_cast<char>(i));
  // A binary image through a pipe loads at the buffer start, as a file does.
  EXPECT_EQ(Shell(dir, "cat back.bin | " + batch + " verify" + job + " --file - >out.txt 2>err.txt"), 0)
      << dir.Read("err.txt");

  // A JEDEC file named as text is a fuse file on the GAL adapter.
  const std::string gal =
      dir.Write("gal.cfg", "speed = instant\nstate = gal-state\nadapter = gal\nsocket1 = GAL16V8\n");
  ASSERT_EQ(RunBatch(dir, {"read", "--type", "GAL16V8", "--sim", gal, "--file", "logic.jed"}).exitCode, 0);
  dir.Write("logic.txt", dir.Read("logic.jed"));
  const BatchRun jedec = RunBatch(dir, {"verify", "--sim", gal, "--file", "logic.txt"});
  EXPECT_EQ(jedec.exitCode, 0) << jedec.err;

  // A named FIFO cannot be looked into without taking its data.
  ASSERT_EQ(::mkfifo((dir / "pipe.dat").c_str(), 0600), 0);
  const BatchRun fifo = RunBatch(dir, {"verify", "--type", "27C256", "--sim", config, "--file", "pipe.dat"});
  EXPECT_EQ(fifo.exitCode, 3);
  EXPECT_NE(fifo.err.find("cannot tell the format of \"pipe.dat\" from its name, and it is not an ordinary file"),
            std::string::npos)
      << fifo.err;
}

}  // namespace
}  // namespace vk::test
