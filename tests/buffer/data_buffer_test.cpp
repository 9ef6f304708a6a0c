#include "buffer/data_buffer.h"

#include <gtest/gtest.h>

#include "buffer/fuse_map.h"
#include "buffer/hex_text.h"

namespace vk {
namespace {

TEST(DataBuffer, FreshBankIsErasedAndBanksJoinWithoutGap) {
  EXPECT_EQ(AllocateDataBuffer(7), 0x6FFFF);
  for (std::uint32_t a : {0u, 0xFFFFu, 0x10000u, 0x6FFFFu}) EXPECT_EQ(ReadBufferByte(a), 0xFF);
  WriteBufferByte(0x0FFFF, 0x11);
  WriteBufferByte(0x10000, 0x22);
  EXPECT_EQ(BankStorage(0)[0xFFFF], 0x11);
  EXPECT_EQ(BankStorage(1)[0], 0x22);
  EXPECT_EQ(AllocateDataBuffer(0), -1);
}

TEST(DataBuffer, WordsAreLittleEndianAcrossBanks) {
  AllocateDataBuffer(2);
  WriteBufferWord(0x200, 0x1234);
  EXPECT_EQ(ReadBufferByte(0x200), 0x34);
  EXPECT_EQ(ReadBufferByte(0x201), 0x12);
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
  EXPECT_EQ(HexAddress(0x100000), "00000");
  EXPECT_EQ(BitCount(0x00FF), 8);
  EXPECT_EQ(BitCount(0xFFFF), 16);
  EXPECT_EQ(BitCount(0), 0);
}

TEST(FuseMap, UesTextTakesTheFirstFuseOfEachByteAsBit7) {
  ClearFuseMap();
  const int base = GalConfigBase(0) + 8;  // GAL16V8: 2048 + 8
  for (int bit = 0; bit < 8; ++bit) {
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
