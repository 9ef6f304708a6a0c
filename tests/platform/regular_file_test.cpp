#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace vk::platform {
namespace {

TEST(RegularFileTest, OnlyOrdinaryFilesAreOpened) {
  test::TempDir dir;
  const std::string file = dir.Write("data.jed", "\x02*QF2194*\x03");
  const std::string fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = dir.MakeDir("sub");

  const int fd = OpenRegularFileForReading(file);
  ASSERT_GE(fd, 0);
  char first = 0;
  EXPECT_EQ(::read(fd, &first, 1), 1);  // reads block again after the open
  EXPECT_EQ(first, '\x02');
  ::close(fd);

  // A pipe without a writer must not hang the open; a device would feed a
  // reader without end.
  for (const std::string& other : {fifo, folder, std::string("/dev/zero"), dir / "missing"})
    EXPECT_EQ(OpenRegularFileForReading(other), -1) << other;
}

}  // namespace
}  // namespace vk::platform
