#include "platform/number_reader.h"

#include <algorithm>

#include "platform/hex_text.h"

namespace vk {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipBlanks(const std::string& text, std::size_t i) {
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

// Reads an optional sign at i; true when it was "-".
bool ReadSign(const std::string& text, std::size_t& i) {
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) return text[i++] == '-';
  return false;
}

// A digit string (no leading zeros) split at its decimal point.
struct Split {
  bool huge = false;       // the whole part is beyond kReaderLimit
  std::int64_t whole = 0;  // the whole part
  int firstFraction = 0;   // the first digit after the point
  bool fraction = false;   // any digit after the point is not zero
};

Split SplitAtPoint(const std::string& digits, std::int64_t exponent) {
  Split s;
  if (digits.empty()) return s;
  const std::int64_t n = static_cast<std::int64_t>(digits.size());
  const std::int64_t wholeLen = n + exponent;  // digits before the point
  if (wholeLen > 18) {
    s.huge = true;
    return s;
  }
  for (std::int64_t i = 0; i < wholeLen; ++i) s.whole = s.whole * 10 + (i < n ? digits[i] - '0' : 0);
  if (s.whole > kReaderLimit) s.huge = true;
  if (wholeLen < n) {
    // Digits has no leading zero, so a fraction that starts before it is non-zero.
    s.firstFraction = wholeLen >= 0 ? digits[wholeLen] - '0' : 0;
    const std::size_t from = static_cast<std::size_t>(std::max<std::int64_t>(wholeLen, 0));
    s.fraction = std::any_of(digits.begin() + from, digits.end(), [](char c) { return c != '0'; });
  }
  return s;
}

// digits x factor as a digit string.
std::string MultiplyDigits(const std::string& digits, std::uint32_t factor) {
  if (digits.empty() || factor == 0) return "";
  std::string out(digits.size(), '0');
  std::uint64_t carry = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    std::uint64_t v = static_cast<std::uint64_t>(digits[i] - '0') * factor + carry;
    out[i] = static_cast<char>('0' + v % 10);
    carry = v / 10;
  }
  std::string head;
  for (; carry > 0; carry /= 10) head.insert(head.begin(), static_cast<char>('0' + carry % 10));
  return head + out;
}

}  // namespace

std::optional<std::int64_t> ReadHexNumber(const std::string& text) {
  if (text.empty() || text.size() > 8) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    int d = HexDigitValue(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + d;
  }
  return value;
}

std::optional<std::int64_t> ReadDecimalNumber(const std::string& text) {
  std::size_t i = SkipBlanks(text, 0);
  bool negative = ReadSign(text, i);
  if (i >= text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = std::min(kReaderLimit, value * 10 + (text[i] - '0'));
  }
  return negative ? -value : value;
}

std::optional<DecimalFraction> ReadDecimalFraction(const std::string& text) {
  DecimalFraction f;
  std::size_t i = SkipBlanks(text, 0);
  f.negative = ReadSign(text, i);
  std::string digits;
  std::size_t start = i;
  for (; i < text.size() && IsDigit(text[i]); ++i) digits += text[i];
  if (i == start) return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    std::size_t fractionStart = ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i) digits += text[i];
    if (i == fractionStart) return std::nullopt;
    f.exponent -= static_cast<std::int64_t>(i - fractionStart);
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = ReadSign(text, i);
    std::size_t exponentStart = i;
    std::int64_t e = 0;
    // Beyond a million places every value is huge or nothing; hold it there.
    for (; i < text.size() && IsDigit(text[i]); ++i) e = std::min<std::int64_t>(1'000'000, e * 10 + (text[i] - '0'));
    if (i == exponentStart) return std::nullopt;
    f.exponent += negativeExponent ? -e : e;
  }
  if (i != text.size()) return std::nullopt;
  std::size_t lead = digits.find_first_not_of('0');
  f.digits = lead == std::string::npos ? "" : digits.substr(lead);
  if (f.digits.empty()) f.negative = false;
  return f;
}

int DecimalFraction::Compare(std::int64_t bound) const {
  Split s = SplitAtPoint(digits, exponent);
  if (s.huge) return negative ? -1 : 1;
  if (!negative) {
    if (s.whole != bound) return s.whole < bound ? -1 : 1;
    return s.fraction ? 1 : 0;
  }
  // value = -(whole + fraction)
  if (-s.whole != bound) return -s.whole < bound ? -1 : 1;
  return s.fraction ? -1 : 0;
}

std::int64_t DecimalFraction::ScaledRounded(std::uint16_t scale) const {
  Split s = SplitAtPoint(MultiplyDigits(digits, scale), exponent);
  std::int64_t magnitude = s.huge ? kReaderLimit : std::min(kReaderLimit, s.whole + (s.firstFraction >= 5 ? 1 : 0));
  return negative ? -magnitude : magnitude;
}

}  // namespace vk
