#pragma once
// Runs of bytes into and out of a data buffer, bank by bank: what a front end
// does with what a reader placed and what it hands a writer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "buffer/data_buffer.h"

namespace vk {

// Writes bytes at address, address + 1, ... (across bank ends); the last one
// must lie within the buffer.
void PutBufferBytes(DataBuffer& buffer, std::uint32_t address, std::span<const std::uint8_t> bytes);

// A copy of addresses first .. last (inclusive, within the buffer); empty
// when first > last.
std::vector<std::uint8_t> BufferBytes(const DataBuffer& buffer, std::uint32_t first, std::uint32_t last);

}  // namespace vk
