#pragma once
// The batch program's options as one table. The parser, the usage texts and
// the bash completion (which reads the usage) all follow it, so an option
// cannot be known to one of them and be missing in another, and each option
// stores into the field its row names and no other.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "batch/batch_options.h"

namespace vk::batch {

enum class ValueKind : std::uint8_t {
  Flag,          // takes no value
  Text,          // any text, kept as given (a type name)
  Path,          // a file name: the file system's bytes, kept as given
  Address,       // hexadecimal with 0x or $, or decimal
  Choice,        // one word of the row's choices, in any letter case
  Sockets,       // gang sockets, e.g. 1,2,5
  CardBase,      // a card base address
  Label,         // any text without control characters (it goes into records as it is)
  SerialFormat,  // le:N, be:N, dec:N, hex:N or bcd:N
  Count,         // 0 .. 2^63-1, decimal or hexadecimal
  Step,          // 1 .. 2^63-1
  SequenceName,  // a serial sequence's name
  UtcTime,       // 2027-01-02, 2027-01-02T08:00[:00][Z]
};

constexpr unsigned CommandBit(Command c) { return 1u << static_cast<unsigned>(c); }
inline constexpr unsigned kCardCommands =
    CommandBit(Command::Blank) | CommandBit(Command::Read) | CommandBit(Command::Verify) | CommandBit(Command::Program);
inline constexpr unsigned kCatalogCommands = CommandBit(Command::Types) | CommandBit(Command::Info);

struct OptionChoice {
  const char* word;
  std::uint16_t value;  // what a numeric or enum field stores; a text field stores the word
};

// The field an option stores into: one of the record's own, of its production
// options, or of the serial options (which exist once any of them is given).
using OptionField =
    std::variant<bool BatchOptions::*, std::string BatchOptions::*, std::optional<std::string> BatchOptions::*,
                 std::optional<std::uint32_t> BatchOptions::*, std::optional<std::uint16_t> BatchOptions::*,
                 FileFormat BatchOptions::*, std::string ProductionOptions::*,
                 std::optional<std::uint32_t> SerialOptions::*, std::optional<std::uint64_t> SerialOptions::*,
                 std::optional<production::SerialFormat> SerialOptions::*, std::optional<std::string> SerialOptions::*,
                 std::string SerialOptions::*>;

struct OptionRow {
  const char* name;    // "--type"
  const char* letter;  // "-q", or nullptr
  unsigned commands;   // the CommandBit of every command it belongs to
  ValueKind kind;
  const char* valueName;  // "NAME", "FILE", ...; a Choice row shows its words instead
  std::span<const OptionChoice> choices;
  const char* badValue;  // how a bad value is called: "bad address", "unknown format"
  OptionField field;
  const char* help;  // its lines in the usage, separated by '\n'
  // What a card command it does not belong to says, when not the usual
  // "read takes no --X (--X belongs to ...)".
  const char* misplaced;
};

std::span<const OptionRow> OptionTable();

// The row of name (the long name or the letter) for command, else nullptr.
const OptionRow* FindOption(std::string_view name, Command command);
// The row of name for any command, else nullptr.
const OptionRow* FindAnyOption(std::string_view name);

// "NAME", or the choices joined by '|'; empty for a flag.
std::string OptionValueText(const OptionRow& row);
// The row's lines as the usage shows them.
std::string OptionUsage(const OptionRow& row);
// The commands of a mask, as in "blank, read and verify".
std::string CommandList(unsigned commands);

// Parses value for the row into o; false with the message for stderr.
bool StoreOption(const OptionRow& row, const std::string& value, BatchOptions& o, std::string& error);

}  // namespace vk::batch
