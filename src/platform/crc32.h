#pragma once
// CRC-32 as zip, PNG and Ethernet compute it (reflected polynomial 0xEDB88320,
// initial value and final XOR 0xFFFFFFFF), for the batch program's proof of
// what went into a chip.
#include <cstdint>
#include <span>

namespace vk::platform {

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

}  // namespace vk::platform
