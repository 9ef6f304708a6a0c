#include "shell/buffer_range.h"

#include "buffer/data_buffer.h"
#include "platform/crc32.h"

namespace vk {

std::uint16_t RangeChecksum(std::int32_t from, std::int32_t to) {
  // Kept to 16 bits at each step: 0xFFFF plus 2 becomes 1.
  std::uint16_t sum = 0;
  for (std::int32_t a = from; a <= to; ++a)
    sum = static_cast<std::uint16_t>(sum + ReadBufferByte(static_cast<std::uint32_t>(a)));
  return sum;
}

std::uint32_t RangeCrc32(std::int32_t from, std::int32_t to) {
  std::vector<std::uint8_t> bytes;
  if (to >= from) bytes.reserve(static_cast<std::size_t>(to - from + 1));
  for (std::int32_t a = from; a <= to; ++a) bytes.push_back(ReadBufferByte(static_cast<std::uint32_t>(a)));
  return platform::Crc32(bytes);
}

void FillRange(std::int32_t from, std::int32_t to, const std::vector<std::uint8_t>& pattern) {
  std::size_t i = 0;
  for (std::int32_t a = from; a <= to; ++a) {
    WriteBufferByte(static_cast<std::uint32_t>(a), pattern[i]);
    // A two-byte pattern over five bytes is written as 0, 1, 0, 1, 0.
    if (++i == pattern.size()) i = 0;
  }
}

}  // namespace vk
