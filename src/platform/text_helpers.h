#pragma once
// The small text jobs that file readers and command lines share.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk::platform {

// The ASCII letters A..Z as a..z; every other byte stays (CP437 and UTF-8
// letters are never folded).
std::string ToLower(std::string_view text);
// Whether text begins with prefix, A..Z and a..z taken as the same.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// What the readers take as white space: blank, tab, line feed, vertical tab,
// form feed and carriage return. Trim and SplitWords use the same set, so a
// text that trims to something always has a first word.
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// Without leading and trailing white space.
std::string_view Trim(std::string_view text);

// The words of a text, separated by runs of white space.
std::vector<std::string> SplitWords(std::string_view text);

// A number as files and options write it: decimal, or hexadecimal behind
// "0x", "0X" or "$" (digits of either case). Nothing else may follow; a value
// beyond 32 bits reads as nothing.
std::optional<std::uint32_t> ParseNumber(std::string_view text);

}  // namespace vk::platform
