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
};

struct ProductionOptions {
  std::optional<SerialOptions> serial;  // set once any --serial... option is given
  std::string lot;
  std::string operatorName;
};

// Whether name is one of the options here (each takes a value).
bool IsProductionOption(const std::string& name);
// Takes one option's value; an error message, or empty.
std::string TakeProductionOption(const std::string& name, const std::string& value, ProductionOptions& o);
// What the options must hold together for a command ("program", ...): an
// error message, or empty.
std::string CheckProductionOptions(const ProductionOptions& o, const char* command);

// The sequence's name and store as a job uses them (the defaults filled in).
std::string SequenceName(const SerialOptions& s);
std::string SequenceStore(const SerialOptions& s);

// The usage lines of the options, for program (true) or verify and read.
std::string ProductionUsage(bool program);

}  // namespace vk::batch
