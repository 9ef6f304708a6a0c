#pragma once
// Where a serial's bytes go in a chip range: from a chip address on, one byte
// a location, or on 16-bit chips two a location (the low byte first). The
// range is held as its locations' values, as the batch program compares them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vk::production {

struct SerialPlace {
  std::uint32_t firstLocation = 0;  // index into the range's locations
  std::uint32_t locations = 0;      // how many the bytes touch
  std::size_t bytes = 0;
  bool words = false;  // 16-bit locations
};

// The place of `bytes` serial bytes at chip address `address` in the range
// first..last; nullopt with what is wrong when they do not lie inside it.
std::optional<SerialPlace> PlaceOfSerial(std::uint32_t address, std::size_t bytes, bool words, std::uint32_t first,
                                         std::uint32_t last, std::string& problem);

// The range's values with the serial bytes written at place (the other half
// of a half-used word keeps its value).
std::vector<std::uint16_t> WithSerial(std::vector<std::uint16_t> values, const SerialPlace& place,
                                      const std::vector<std::uint8_t>& serial);
// The serial bytes that values hold at place.
std::vector<std::uint8_t> SerialAt(const std::vector<std::uint16_t>& values, const SerialPlace& place);
// The range's values with the serial's bytes erased (0xFF): what a gang pass
// programs into every socket before each gets its own number.
std::vector<std::uint16_t> WithoutSerial(std::vector<std::uint16_t> values, const SerialPlace& place);

}  // namespace vk::production
