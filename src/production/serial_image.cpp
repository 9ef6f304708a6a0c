#include "production/serial_image.h"

#include "platform/hex_text.h"

namespace vk::production {

namespace {

std::string Address(std::uint32_t a) { return "0x" + HexText(a, 5); }

void SetByte(std::vector<std::uint16_t>& values, const SerialPlace& place, std::size_t i, std::uint8_t byte) {
  std::uint16_t& v = values[place.firstLocation + (place.words ? i / 2 : i)];
  if (!place.words)
    v = byte;
  else if (i % 2 == 0)
    v = static_cast<std::uint16_t>((v & 0xFF00) | byte);
  else
    v = static_cast<std::uint16_t>((v & 0x00FF) | byte << 8);
}

}  // namespace

std::optional<SerialPlace> PlaceOfSerial(std::uint32_t address, std::size_t bytes, bool words, std::uint32_t first,
                                         std::uint32_t last, std::string& problem) {
  const std::uint64_t locations = words ? (bytes + 1) / 2 : bytes;
  const std::uint64_t end = static_cast<std::uint64_t>(address) + locations - 1;
  if (address < first || end > last) {
    problem = "the serial's " + std::to_string(bytes) + " byte" + (bytes == 1 ? "" : "s") + " at " + Address(address) +
              " do not lie inside the range " + Address(first) + "-" + Address(last);
    return std::nullopt;
  }
  return SerialPlace{address - first, static_cast<std::uint32_t>(locations), bytes, words};
}

std::vector<std::uint16_t> WithSerial(std::vector<std::uint16_t> values, const SerialPlace& place,
                                      const std::vector<std::uint8_t>& serial) {
  for (std::size_t i = 0; i < place.bytes && i < serial.size(); ++i) SetByte(values, place, i, serial[i]);
  return values;
}

std::vector<std::uint8_t> SerialAt(const std::vector<std::uint16_t>& values, const SerialPlace& place) {
  std::vector<std::uint8_t> bytes(place.bytes);
  for (std::size_t i = 0; i < place.bytes; ++i) {
    const std::uint16_t v = values[place.firstLocation + (place.words ? i / 2 : i)];
    bytes[i] = static_cast<std::uint8_t>(place.words && i % 2 ? v >> 8 : v);
  }
  return bytes;
}

std::vector<std::uint16_t> WithoutSerial(std::vector<std::uint16_t> values, const SerialPlace& place) {
  return WithSerial(std::move(values), place, std::vector<std::uint8_t>(place.bytes, 0xFF));
}

}  // namespace vk::production
