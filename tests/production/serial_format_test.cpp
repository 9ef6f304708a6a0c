// The serial formats from a table: the bytes a number becomes, what reads
// back, and the numbers and formats that are refused.
#include "production/serial_format.h"

#include <gtest/gtest.h>

#include "production/serial_image.h"

namespace vk::production {
namespace {

using Bytes = std::vector<std::uint8_t>;

SerialFormat Format(const std::string& text) {
  std::string problem;
  const auto format = ParseSerialFormat(text, problem);
  EXPECT_TRUE(format) << text << ": " << problem;
  return format.value_or(SerialFormat{});
}

TEST(SerialFormat, NumbersBecomeTheirBytesAndReadBack) {
  struct Case {
    const char* format;
    std::uint64_t value;
    Bytes bytes;
  };
  const Case cases[] = {
      {"le:4", 0x12345678, {0x78, 0x56, 0x34, 0x12}},
      {"be:4", 0x12345678, {0x12, 0x34, 0x56, 0x78}},
      {"le:1", 255, {0xFF}},
      {"be:3", 1, {0x00, 0x00, 0x01}},
      {"le:8", 0x7FFFFFFFFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"dec:6", 4711, {'0', '0', '4', '7', '1', '1'}},
      {"dec:1", 9, {'9'}},
      {"hex:4", 0xBEEF, {'B', 'E', 'E', 'F'}},
      {"hex:6", 0x0A0, {'0', '0', '0', '0', 'A', '0'}},
      {"bcd:3", 123456, {0x12, 0x34, 0x56}},
      {"bcd:2", 907, {0x09, 0x07}},
      {"dec:19",
       9223372036854775807u,
       {'9', '2', '2', '3', '3', '7', '2', '0', '3', '6', '8', '5', '4', '7', '7', '5', '8', '0', '7'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
    const SerialFormat f = Format(c.format);
    EXPECT_EQ(SerialFormatText(f), c.format);
    ASSERT_EQ(SerialByteCount(f), c.bytes.size());
    EXPECT_EQ(EncodeSerial(f, c.value), c.bytes);
    EXPECT_EQ(DecodeSerial(f, c.bytes), c.value);
  }
}

TEST(SerialFormat, NumbersBeyondTheFieldAndBadFieldsAreRefused) {
  struct TooLarge {
    const char* format;
    std::uint64_t largest;
  };
  for (const TooLarge& c :
       {TooLarge{"le:1", 255}, TooLarge{"be:2", 65535}, TooLarge{"dec:3", 999}, TooLarge{"hex:2", 255},
        TooLarge{"bcd:1", 99}, TooLarge{"le:8", 0x7FFFFFFFFFFFFFFF}, TooLarge{"bcd:10", 0x7FFFFFFFFFFFFFFF}}) {
    SCOPED_TRACE(c.format);
    const SerialFormat f = Format(c.format);
    EXPECT_EQ(LargestSerial(f), c.largest);
    EXPECT_TRUE(EncodeSerial(f, c.largest));
    EXPECT_FALSE(EncodeSerial(f, c.largest + 1));
  }
  // What a chip may hold that is no number of the format.
  struct Unreadable {
    const char* format;
    Bytes bytes;
  };
  for (const Unreadable& c :
       {Unreadable{"dec:2", {0xFF, 0xFF}}, Unreadable{"dec:2", {'1', 'a'}}, Unreadable{"hex:2", {'G', '0'}},
        Unreadable{"bcd:1", {0x1A}}, Unreadable{"bcd:1", {0xA1}}, Unreadable{"le:2", {0x01}}}) {
    SCOPED_TRACE(c.format);
    EXPECT_FALSE(DecodeSerial(Format(c.format), c.bytes));
  }
  for (const char* bad : {"le", "le:", "le:0", "le:9", "be:x", "dec:20", "hex:17", "bcd:11", "oct:3", "LE:4", ""}) {
    std::string problem;
    EXPECT_FALSE(ParseSerialFormat(bad, problem)) << bad;
    EXPECT_FALSE(problem.empty()) << bad;
  }
}

TEST(SerialImage, TheBytesGoInsideTheRangeOnlyAndReadBackFromThere) {
  std::string problem;
  // 0x100..0x1FF: four bytes fit from 0x1FC, not from 0x1FD nor before 0x100.
  ASSERT_TRUE(PlaceOfSerial(0x1FC, 4, false, 0x100, 0x1FF, problem));
  EXPECT_FALSE(PlaceOfSerial(0x1FD, 4, false, 0x100, 0x1FF, problem));
  EXPECT_NE(problem.find("do not lie inside the range 0x00100-0x001FF"), std::string::npos) << problem;
  EXPECT_FALSE(PlaceOfSerial(0xFF, 1, false, 0x100, 0x1FF, problem));
  // Words: three bytes take two locations, so 0x1FE is the last start.
  EXPECT_TRUE(PlaceOfSerial(0x1FE, 3, true, 0x100, 0x1FF, problem));
  EXPECT_FALSE(PlaceOfSerial(0x1FF, 3, true, 0x100, 0x1FF, problem));

  const std::vector<std::uint16_t> image = {0x11, 0x22, 0x33, 0x44};
  const SerialPlace bytes = *PlaceOfSerial(0x101, 2, false, 0x100, 0x103, problem);
  EXPECT_EQ(WithSerial(image, bytes, {0xA1, 0xA2}), (std::vector<std::uint16_t>{0x11, 0xA1, 0xA2, 0x44}));
  EXPECT_EQ(WithoutSerial(image, bytes), (std::vector<std::uint16_t>{0x11, 0xFF, 0xFF, 0x44}));
  EXPECT_EQ(SerialAt(image, bytes), (Bytes{0x22, 0x33}));

  // Low byte first; the high half of a half-used word keeps the image's.
  const std::vector<std::uint16_t> words = {0x1111, 0x2222, 0x3333};
  const SerialPlace odd = *PlaceOfSerial(1, 3, true, 0, 2, problem);
  EXPECT_EQ(WithSerial(words, odd, {0xA1, 0xA2, 0xA3}), (std::vector<std::uint16_t>{0x1111, 0xA2A1, 0x33A3}));
  EXPECT_EQ(SerialAt(WithSerial(words, odd, {0xA1, 0xA2, 0xA3}), odd), (Bytes{0xA1, 0xA2, 0xA3}));
}

}  // namespace
}  // namespace vk::production
