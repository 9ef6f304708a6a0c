// A binary read that fails after some bytes: the console keeps them, the
// batch program takes none. The failure is an exit request that comes while a
// non-blocking input has nothing more to give (its writer still open).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <span>
#include <vector>

#include "files/binary_image.h"
#include "platform/exit_guard.h"
#include "platform/input_file.h"

namespace vk {
namespace {

class BinaryPartialReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedStdin_ = ::dup(STDIN_FILENO);
    ASSERT_GE(savedStdin_, 0);
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK), 0);
    ASSERT_EQ(::dup2(ends[0], STDIN_FILENO), STDIN_FILENO);
    ::close(ends[0]);
    writer_ = ends[1];
    platform::exitRequestSignal = SIGTERM;
  }
  void TearDown() override {
    platform::exitRequestSignal = 0;
    ::close(writer_);
    ::dup2(savedStdin_, STDIN_FILENO);
    ::close(savedStdin_);
  }

  int savedStdin_ = -1;
  int writer_ = -1;
};

TEST_F(BinaryPartialReadTest, ConsoleKeepsTheBytesBeforeTheFailureAndTheBatchNone) {
  struct Case {
    BinaryRules rules;
    std::vector<std::uint8_t> placed;
  } cases[] = {{ConsoleBinaryRules(), {0x11, 0x22, 0x33}}, {BinaryRules{}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rules.keepPartialRead ? "console" : "batch");
    ASSERT_EQ(::write(writer_, "\x11\x22\x33", 3), 3);
    platform::InputFile input;
    input.UseStandardInput();
    const ImageRead read = ReadBinaryImage(input, 0x100, 0xFFFF, c.rules);
    EXPECT_TRUE(read.faulty);
    ASSERT_FALSE(read.diagnostics.empty());
    EXPECT_EQ(read.diagnostics.front().fault, FileFault::ReadError);
    std::vector<std::uint8_t> placed;
    std::uint32_t firstPlaced = 0;
    read.data.ForEachRun([&](std::uint32_t first, std::span<const std::uint8_t> bytes) {
      if (placed.empty()) firstPlaced = first;
      placed.insert(placed.end(), bytes.begin(), bytes.end());
    });
    EXPECT_EQ(placed, c.placed);
    if (!placed.empty()) {
      EXPECT_EQ(firstPlaced, 0x100u);
    }
  }
}

}  // namespace
}  // namespace vk
