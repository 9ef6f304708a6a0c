/*
 * Checks the banked data buffer at its edges, then the hex text helpers and the UES text read from
 * the fuse map. The buffer tests write through linear addresses and look into BankStorage to see
 * which 64 KiB bank received the byte. Buffer and fuse map outlive a single test, so the tests
 * that use them allocate or clear first. The memory-limit test works in a child process and gets
 * its result back as text.
 */
#include "buffer/data_buffer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "buffer/fuse_map.h"
#include "platform/hex_text.h"
#include "support/child_process.h"

namespace vk {
namespace {

TEST(DataBuffer, FreshBankIsErasedAndBanksJoinWithoutGap) {
  // The return value is the last valid address, not the size: 7 * 0x10000 - 1 = 0x6FFFF.
  EXPECT_EQ(AllocateDataBuffer(7), 0x6FFFF);
  for (std::uint32_t a : {0u, 0xFFFFu, 0x10000u, 0x6FFFFu}) EXPECT_EQ(ReadBufferByte(a), 0xFF);
  WriteBufferByte(0x0FFFF, 0x11);
  WriteBufferByte(0x10000, 0x22);
  EXPECT_EQ(BankStorage(0)[0xFFFF], 0x11);
  EXPECT_EQ(BankStorage(1)[0], 0x22);
  // With no banks the same rule gives 0 * 0x10000 - 1 = -1, so callers need a signed result.
  EXPECT_EQ(AllocateDataBuffer(0), -1);
}

#if defined(__SANITIZE_ADDRESS__)
#define VK_ADDRESS_LIMIT_WORKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The inner #if stands alone because a preprocessor without __has_feature could not parse the call
// in a shared condition.
#define VK_ADDRESS_LIMIT_WORKS 0
#endif
#endif
#ifndef VK_ADDRESS_LIMIT_WORKS
#define VK_ADDRESS_LIMIT_WORKS 1
#endif

TEST(DataBuffer, ShortOfMemoryItTakesTheBanksItGetsAndSaysSo) {
  if (!VK_ADDRESS_LIMIT_WORKS) GTEST_SKIP() << "the sanitizer's allocator does not live under an address-space limit";
  // The lowered limit holds for the whole process, so only a child may set it.
  auto outcome = test::RunInChild([](int fd) {
    // Room for a few banks beyond what the process maps now, not for twelve.
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    // The first field of statm is the total mapped size in pages, the quantity RLIMIT_AS limits.
    statm >> pages;
    const rlim_t limit = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + 4 * kBankSize;
    const rlimit cap{limit, limit};
    if (::setrlimit(RLIMIT_AS, &cap) != 0) return 2;
    const std::int32_t end = AllocateDataBuffer(kMaxBanks);
    // Stays true when no bank was obtained, since the loop then has nothing to read.
    bool erased = true;
    for (std::uint32_t bank = 0; bank < dataBuffer.bankCount; ++bank)
      erased = erased && ReadBufferByte(bank * kBankSize) == 0xFF && ReadBufferByte(bank * kBankSize + 0xFFFF) == 0xFF;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%d %ld %d", dataBuffer.bankCount, static_cast<long>(end), erased);
    if (::write(fd, line, static_cast<std::size_t>(n)) != n) return 3;
    return 0;
  });
  ASSERT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << test::DescribeStatus(outcome.status);
  int banks = -1, erased = 0;
  long end = 0;
  ASSERT_EQ(std::sscanf(outcome.output.c_str(), "%d %ld %d", &banks, &end, &erased), 3) << outcome.output;
  EXPECT_LT(banks, kMaxBanks);
  // Zero banks is an accepted outcome; the end address must then be -1.
  EXPECT_GE(banks, 0);
  EXPECT_EQ(end, static_cast<long>(banks) * kBankSize - 1);
  EXPECT_TRUE(erased);
}

TEST(DataBuffer, WordsAreLittleEndianAcrossBanks) {
  AllocateDataBuffer(2);
  WriteBufferWord(0x200, 0x1234);
  EXPECT_EQ(ReadBufferByte(0x200), 0x34);
  EXPECT_EQ(ReadBufferByte(0x201), 0x12);
  // The word straddles two banks: low byte 0xEF ends bank 0, high byte 0xBE starts bank 1.
  WriteBufferWord(0xFFFF, 0xBEEF);
  EXPECT_EQ(BankStorage(0)[0xFFFF], 0xEF);
  EXPECT_EQ(BankStorage(1)[0], 0xBE);
  EXPECT_EQ(ReadBufferWord(0xFFFF), 0xBEEF);
}

TEST(HexText, DigitsAndBitCounts) {
  EXPECT_EQ(HexDigit(0x1C), "C");
  EXPECT_EQ(HexByte(0x0A), "0A");
  EXPECT_EQ(HexWord(0xBEEF), "BEEF");
  EXPECT_EQ(HexAddress(0x3A7F2), "3A7F2");
  // Five digits are kept, so the sixth, the leading 1, drops out.
  EXPECT_EQ(HexAddress(0x100000), "00000");
  EXPECT_EQ(BitCount(0x00FF), 8);
  EXPECT_EQ(BitCount(0xFFFF), 16);
  EXPECT_EQ(BitCount(0), 0);
}

TEST(FuseMap, UesTextTakesTheFirstFuseOfEachByteAsBit7) {
  ClearFuseMap();
  const int base = GalConfigBase(0) + 8;  // GAL16V8: 2048 + 8
  for (int bit = 0; bit < 8; ++bit) {
    // 0x41 is 0100 0001, so the fuses become 0,1,0,0,0,0,0,1 in rising order.
    fuseMap[base + bit] = (0x41 >> (7 - bit)) & 1;
    fuseMap[base + 8 + bit] = (0x42 >> (7 - bit)) & 1;
    // Any non-zero byte is a set fuse, as the JEDEC writer takes it.
    fuseMap[base + 16 + bit] = ((0x43 >> (7 - bit)) & 1) ? 2 : 0;
  }
  MakeUesText(0);
  ASSERT_EQ(uesText.size(), 8u);
  EXPECT_EQ(uesText.substr(0, 3), "ABC");
  MakeUesText(2);  // GAL20V8 reads its UES at 2560 + 8: all zero here
  EXPECT_EQ(uesText, std::string(8, '\0'));
}

}  // namespace
}  // namespace vk
