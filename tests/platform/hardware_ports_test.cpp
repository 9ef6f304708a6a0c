/*
 * Checks the two ways to reach the card's ports, ioperm and the /dev/port file, and the messages
 * they give on failure. Opening returns null and fills the error string when it fails. Where the
 * machine grants access or has the device, the failure tests skip themselves; reading and writing
 * are checked on an ordinary file.
 */
#include "platform/hardware_ports.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/cp437.h"
#include "support/temp_dir.h"

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#endif

namespace vk::platform {
namespace {

// Messages are in CP437, where the ü of "unterstützt" is the one byte 0x81, so the UTF-8 text is
// converted before the search.
bool Contains(const std::string& text, const char* utf8) { return text.find(Cp437(utf8)) != std::string::npos; }

TEST(IoPortBus, FailsWithAMessageThatSaysWhatIsMissing) {
#if defined(__x86_64__) || defined(__i386__)
  // Ask the kernel the same question to know which answer the message must give.
  errno = 0;
  // Both port constants belong to the range, hence the + 1 in the count.
  if (ioperm(kCardPortFirst, kCardPortLast - kCardPortFirst + 1, 1) == 0) {
    ioperm(kCardPortFirst, kCardPortLast - kCardPortFirst + 1, 0);
    GTEST_SKIP() << "this machine grants port access";
  }
  // Saved at once, since the calls below may change errno.
  const int err = errno;
  std::string error;
  EXPECT_EQ(OpenIoPortBus(error), nullptr);
  EXPECT_TRUE(Contains(error, "Kein Portzugriff")) << error;
  if (err == ENOSYS) {
    EXPECT_TRUE(Contains(error, "unterstützt ioperm nicht")) << error;
  } else if (err == EPERM) {
    EXPECT_TRUE(Contains(error, "CAP_SYS_RAWIO")) << error;
  }
#else
  std::string error;
  EXPECT_EQ(OpenIoPortBus(error), nullptr);
  EXPECT_TRUE(Contains(error, "nur auf x86")) << error;
#endif
}

TEST(DevPortBus, AMissingDeviceNamesTheDeviceAndTheKernelSupport) {
  test::TempDir dir;
  std::string error;
  EXPECT_EQ(OpenDevPortBus(dir / "port", error), nullptr);
  EXPECT_EQ(error, Cp437(dir / "port") + Cp437(" fehlt: der Kernel muss /dev/port anbieten (CONFIG_DEVPORT)."));
}

TEST(DevPortBus, TheRealDeviceIsMissingOrRefusedHereWithAMessage) {
  if (::access(kDevPortPath, F_OK) == 0) GTEST_SKIP() << "this machine has /dev/port";
  std::string error;
  EXPECT_EQ(OpenDevPortBus(kDevPortPath, error), nullptr);
  EXPECT_TRUE(Contains(error, "/dev/port fehlt")) << error;
}

// A plain file stands in for /dev/port: its offsets are the port numbers.
TEST(DevPortBus, ReadsAndWritesOneByteAtThePortsOffsetAndOnlyOnCardPorts) {
  test::TempDir dir;
  // The filler 0x11 differs from every byte written below and from the 0xFF of an outside port, so
  // a stray access shows.
  const std::string path = dir.Write("port", std::string(0x400, '\x11'));
  std::string error;
  auto bus = OpenDevPortBus(path, error);
  ASSERT_NE(bus, nullptr) << error;

  bus->Out(0x284, 0xC0);
  bus->OutFromSignal(0x2F7, 0x00);
  bus->Out(0x200, 0x5A);
  bus->Out(0x1FF, 0x99);  // below the card's range: never written
  bus->Out(0x2F8, 0x99);  // above it
  EXPECT_EQ(bus->In(0x284), 0xC0);
  EXPECT_EQ(bus->In(0x281), 0x11);
  EXPECT_EQ(bus->In(0x300), 0xFF);  // outside the range reads like an empty slot

  std::string expected(0x400, '\x11');
  expected[0x284] = '\xC0';
  expected[0x2F7] = '\x00';
  expected[0x200] = '\x5A';
  // Comparing the whole file proves that ports 0x1FF and 0x2F8 were left alone, while the range's
  // two ends, 0x200 and 0x2F7, were written.
  EXPECT_EQ(dir.Read("port"), expected);
}

}  // namespace
}  // namespace vk::platform
