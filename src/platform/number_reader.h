#pragma once
// The one reader of typed numbers behind the range-checked input lines.
// A text that breaks its rule reads as nothing (std::nullopt).
//   hexadecimal: 1 to 8 digits 0-9, A-F, a-f and nothing else;
//   decimal:     leading blanks, an optional sign, digits, nothing after;
//   fraction:    leading blanks, an optional sign, digits with an optional
//                "." and fraction digits, an optional exponent "E"/"e" with a
//                signed integer, nothing after.
// Fractions are kept as decimal digits, so range checks and the scaling of
// the fixed-point line are exact ("1.15" x 10 is 11.5, not 11.4999...).
#include <cstdint>
#include <optional>
#include <string>

namespace vk {

// Whole numbers beyond this magnitude are held at it: they lie outside every
// 32-bit range anyway.
constexpr std::int64_t kReaderLimit = 1'000'000'000'000'000LL;

std::optional<std::int64_t> ReadHexNumber(const std::string& text);
std::optional<std::int64_t> ReadDecimalNumber(const std::string& text);

// value = (negative ? -1 : 1) x digits x 10^exponent; digits hold no leading
// zeros (empty for zero).
struct DecimalFraction {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;

  // -1, 0 or 1 as the value is below, equal to or above bound.
  int Compare(std::int64_t bound) const;
  // value x scale rounded to the nearest integer, halves away from zero
  // (held at +-kReaderLimit).
  std::int64_t ScaledRounded(std::uint16_t scale) const;
};

std::optional<DecimalFraction> ReadDecimalFraction(const std::string& text);

}  // namespace vk
