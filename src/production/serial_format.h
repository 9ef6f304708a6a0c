#pragma once
// How a serial number is written into a chip: N bytes binary (little or big
// end first), N ASCII decimal or upper-case hex digits (zero-padded), or N
// bytes of packed BCD. Pure functions, shared by every front end.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vk::production {

enum class SerialEncoding { LittleEndian, BigEndian, Decimal, Hex, Bcd };

struct SerialFormat {
  SerialEncoding encoding = SerialEncoding::LittleEndian;
  unsigned width = 4;  // the N of "le:N": bytes, or digits for dec and hex
  bool operator==(const SerialFormat&) const = default;
};

// "le:4", "be:2", "dec:6", "hex:8", "bcd:3"; nullopt with what is wrong. The
// widths stop where a field holds more than a sequence reaches (2^63 - 1).
std::optional<SerialFormat> ParseSerialFormat(const std::string& text, std::string& problem);
std::string SerialFormatText(const SerialFormat& format);

// The bytes the format writes into the chip.
std::size_t SerialByteCount(const SerialFormat& format);
// The largest number the format holds, at most 2^63 - 1.
std::uint64_t LargestSerial(const SerialFormat& format);

// The chip bytes of value; nullopt when it does not fit.
std::optional<std::vector<std::uint8_t>> EncodeSerial(const SerialFormat& format, std::uint64_t value);
// The number the chip bytes hold; nullopt when they are no number of the
// format (a digit that is none, an erased field) or the count is wrong.
std::optional<std::uint64_t> DecodeSerial(const SerialFormat& format, std::span<const std::uint8_t> bytes);

}  // namespace vk::production
