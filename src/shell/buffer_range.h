#pragma once
// Sums and fills over a range of the data buffer, from .. to both included,
// one accessor call per byte. A range whose end lies below its start is
// empty. The caller keeps both ends within 0 .. bufferEnd.
#include <cstdint>
#include <vector>

namespace vk {

// The bytes' sum modulo 65536.
std::uint16_t RangeChecksum(std::int32_t from, std::int32_t to);
// The bytes' CRC-32, as the batch program gives it for what a chip holds.
std::uint32_t RangeCrc32(std::int32_t from, std::int32_t to);

// pattern repeated from the start of the range; the last copy may end inside
// it. pattern must not be empty.
void FillRange(std::int32_t from, std::int32_t to, const std::vector<std::uint8_t>& pattern);

}  // namespace vk
