#pragma once
// The command line's production options: a serial number per chip
// (--serial ADDR --serial-format FORMAT and the sequence it comes from), and
// the lot and operator that go into every result and record.
#include <cstdint>
#include <optional>
#include <string>

#include "production/serial_format.h"

namespace vk::batch {

struct SerialOptions {
  std::optional<std::uint32_t> address;  // chip address of the serial's first byte
  std::optional<production::SerialFormat> format;
  std::optional<std::uint64_t> start;  // first number of a new sequence (default 1)
  std::optional<std::uint64_t> step;   // default 1
  std::optional<std::string> name;     // the sequence, default "default"
  std::string store;                   // file or postgresql:// address; empty: the default file
  bool operator==(const SerialOptions&) const = default;
};

struct ProductionOptions {
  std::optional<SerialOptions> serial;  // set once any --serial... option is given
  std::string lot;
  std::string operatorName;
  bool operator==(const ProductionOptions&) const = default;
};

// Decimal, or hexadecimal after 0x or $: the whole 63 bits of a sequence.
std::optional<std::uint64_t> ParseSerialNumber(const std::string& text);
// What the serial options must hold together: an error message, or empty.
// Which command takes which of them the option table says.
std::string CheckProductionOptions(const ProductionOptions& o);

// The sequence's name and store as a job uses them (the defaults filled in).
std::string SequenceName(const SerialOptions& s);
std::string SequenceStore(const SerialOptions& s);

}  // namespace vk::batch
