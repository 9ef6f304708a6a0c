#pragma once
// The hex-pair body shared by Intel HEX and Motorola S-record lines.
#include <cstdint>
#include <string_view>
#include <vector>

namespace vk {

// Two hex digits (either case) per byte; false on an odd length or a
// character that is no hex digit.
bool ParseHexPairs(std::string_view text, std::vector<std::uint8_t>& out);

}  // namespace vk
