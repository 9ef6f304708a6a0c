#pragma once
// The small text jobs that file readers and command lines share.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vk::platform {

// The ASCII letters A..Z as a..z; every other byte stays (CP437 and UTF-8
// letters are never folded).
std::string ToLower(std::string_view text);

// Without leading and trailing blanks, tabs, carriage returns and line feeds.
std::string_view Trim(std::string_view text);

// A number as files and options write it: decimal, or hexadecimal behind
// "0x", "0X" or "$" (digits of either case). Nothing else may follow; a value
// beyond 32 bits reads as nothing.
std::optional<std::uint32_t> ParseNumber(std::string_view text);

}  // namespace vk::platform
