#pragma once
// The I/O base addresses the card's address switches can be set to.
#include <cstdint>
#include <string>

#include "platform/hex_text.h"

namespace vk::platform {

inline constexpr std::uint32_t kCardBaseLowest = 0x200;
inline constexpr std::uint32_t kCardBaseHighest = 0x2F0;

constexpr bool IsCardBase(std::uint32_t value) { return value >= kCardBaseLowest && value <= kCardBaseHighest; }

// "0x200" and "0x2F0", for messages that name the range.
inline std::string CardBaseLowestText() { return "0x" + vk::HexText(kCardBaseLowest, 3); }
inline std::string CardBaseHighestText() { return "0x" + vk::HexText(kCardBaseHighest, 3); }

}  // namespace vk::platform
