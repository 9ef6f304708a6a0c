#include "production/serial_format.h"

#include <limits>

#include "platform/hex_text.h"

namespace vk::production {

namespace {

struct EncodingName {
  const char* name;
  SerialEncoding encoding;
  unsigned widest;
};

// The widest field a sequence's largest number (2^63 - 1) still needs.
constexpr EncodingName kEncodings[] = {{"le", SerialEncoding::LittleEndian, 8},
                                       {"be", SerialEncoding::BigEndian, 8},
                                       {"dec", SerialEncoding::Decimal, 19},
                                       {"hex", SerialEncoding::Hex, 16},
                                       {"bcd", SerialEncoding::Bcd, 10}};

constexpr std::uint64_t kSequenceLargest = std::numeric_limits<std::int64_t>::max();

std::uint64_t Power(std::uint64_t base, unsigned exponent) {
  std::uint64_t p = 1;
  for (unsigned i = 0; i < exponent; ++i) p *= base;
  return p;
}

}  // namespace

std::optional<SerialFormat> ParseSerialFormat(const std::string& text, std::string& problem) {
  const auto colon = text.find(':');
  const std::string name = text.substr(0, colon);
  const std::string width = colon == std::string::npos ? "" : text.substr(colon + 1);
  for (const EncodingName& e : kEncodings) {
    if (name != e.name) continue;
    unsigned n = 0;
    bool digits = !width.empty() && width.size() <= 3;
    for (const char c : width) {
      if (c < '0' || c > '9') digits = false;
      n = n * 10 + static_cast<unsigned>(c - '0');
    }
    if (!digits || n < 1 || n > e.widest) {
      problem = "bad serial format \"" + text + "\": " + e.name + ":N takes N from 1 to " + std::to_string(e.widest);
      return std::nullopt;
    }
    return SerialFormat{e.encoding, n};
  }
  problem = "bad serial format \"" + text + "\" (le:N, be:N, dec:N, hex:N or bcd:N)";
  return std::nullopt;
}

std::string SerialFormatText(const SerialFormat& format) {
  for (const EncodingName& e : kEncodings)
    if (e.encoding == format.encoding) return std::string(e.name) + ":" + std::to_string(format.width);
  return "";
}

std::size_t SerialByteCount(const SerialFormat& format) { return format.width; }

std::uint64_t LargestSerial(const SerialFormat& format) {
  std::uint64_t largest = 0;
  switch (format.encoding) {
    case SerialEncoding::LittleEndian:
    case SerialEncoding::BigEndian:
      largest = format.width >= 8 ? std::numeric_limits<std::uint64_t>::max() : Power(256, format.width) - 1;
      break;
    case SerialEncoding::Decimal: largest = format.width >= 19 ? kSequenceLargest : Power(10, format.width) - 1; break;
    case SerialEncoding::Hex:
      largest = format.width >= 16 ? std::numeric_limits<std::uint64_t>::max() : Power(16, format.width) - 1;
      break;
    case SerialEncoding::Bcd: largest = format.width >= 10 ? kSequenceLargest : Power(10, 2 * format.width) - 1; break;
  }
  return largest < kSequenceLargest ? largest : kSequenceLargest;
}

std::optional<std::vector<std::uint8_t>> EncodeSerial(const SerialFormat& format, std::uint64_t value) {
  if (value > LargestSerial(format)) return std::nullopt;
  const unsigned n = format.width;
  std::vector<std::uint8_t> bytes(n);
  std::uint64_t rest = value;
  switch (format.encoding) {
    case SerialEncoding::LittleEndian:
      for (unsigned i = 0; i < n; ++i, rest >>= 8) bytes[i] = static_cast<std::uint8_t>(rest);
      break;
    case SerialEncoding::BigEndian:
      for (unsigned i = n; i-- > 0; rest >>= 8) bytes[i] = static_cast<std::uint8_t>(rest);
      break;
    case SerialEncoding::Decimal:
      for (unsigned i = n; i-- > 0; rest /= 10) bytes[i] = static_cast<std::uint8_t>('0' + rest % 10);
      break;
    case SerialEncoding::Hex:
      for (unsigned i = n; i-- > 0; rest >>= 4) bytes[i] = static_cast<std::uint8_t>("0123456789ABCDEF"[rest & 0xF]);
      break;
    case SerialEncoding::Bcd:
      for (unsigned i = n; i-- > 0; rest /= 100)
        bytes[i] = static_cast<std::uint8_t>((rest % 100 / 10) << 4 | rest % 10);
      break;
  }
  return bytes;
}

std::optional<std::uint64_t> DecodeSerial(const SerialFormat& format, std::span<const std::uint8_t> bytes) {
  if (bytes.size() != SerialByteCount(format)) return std::nullopt;
  std::uint64_t value = 0;
  switch (format.encoding) {
    case SerialEncoding::LittleEndian:
      for (std::size_t i = bytes.size(); i-- > 0;) value = value << 8 | bytes[i];
      break;
    case SerialEncoding::BigEndian:
      for (const std::uint8_t b : bytes) value = value << 8 | b;
      break;
    case SerialEncoding::Decimal:
      for (const std::uint8_t b : bytes) {
        if (b < '0' || b > '9') return std::nullopt;
        value = value * 10 + (b - '0');
      }
      break;
    case SerialEncoding::Hex:
      for (const std::uint8_t b : bytes) {
        const int digit = HexDigitValue(static_cast<char>(b));
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<unsigned>(digit);
      }
      break;
    case SerialEncoding::Bcd:
      for (const std::uint8_t b : bytes) {
        if ((b >> 4) > 9 || (b & 0xF) > 9 || value > (std::numeric_limits<std::uint64_t>::max() - 99) / 100)
          return std::nullopt;
        value = value * 100 + (b >> 4) * 10 + (b & 0xF);
      }
      break;
  }
  return value;
}

}  // namespace vk::production
