#include "shell/command_line.h"

#include <cctype>

#include "platform/card_base.h"
#include "platform/console_name.h"
#include "platform/cp437.h"
#include "platform/number_reader.h"
#include "settings/console/programmer_settings.h"

namespace vk {

namespace {

bool InNumberStartSet(char c) { return c == '$' || std::isdigit(static_cast<unsigned char>(c)); }

bool InTypeStartSet(char c) { return std::isalnum(static_cast<unsigned char>(c)); }

// Letters and digits as for type names; "/" and "." start a file name too, so
// that absolute and relative Linux paths are not cut down to another file's name.
bool InFileStartSet(char c) { return InTypeStartSet(c) || c == '/' || c == '.'; }

// The value starts at the first position from the second character on that
// belongs to the start set, searching up to position last (1-based); when none
// does, it starts at position last.
std::string OptionValue(const std::string& arg, std::size_t last, bool (*inStartSet)(char)) {
  std::size_t p = last;
  for (std::size_t pos = 2; pos <= last && pos <= arg.size(); ++pos) {
    if (inStartSet(arg[pos - 1])) {
      p = pos;
      break;
    }
  }
  return p <= arg.size() ? arg.substr(p - 1) : std::string();
}

// The base option A names, when its value is one.
std::optional<std::uint16_t> BaseOption(const std::string& arg) {
  auto value = ReadOptionNumber(OptionValue(arg, 10, InNumberStartSet));
  if (!value || *value < 0 || !platform::IsCardBase(static_cast<std::uint32_t>(*value))) return std::nullopt;
  return static_cast<std::uint16_t>(*value);
}

char OptionLetter(const std::string& arg) {
  return arg.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(arg[0])));
}

}  // namespace

std::optional<std::int32_t> ReadOptionNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  if (text[0] == '$') {
    // Eight hex digits fill all 32 bits: $80000000 and above read as negative.
    const auto value = ReadHexNumber(text.substr(1));
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
  }
  std::int64_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 2147483647) return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::optional<std::string> ProcessCommandLine(const std::vector<std::string>& args, const CommandLineActions& actions) {
  using platform::Cp437;
  for (const std::string& arg : args) {
    switch (OptionLetter(arg)) {
      case 'A': {
        auto value = BaseOption(arg);
        if (!value) return Cp437("Basisadressangabe fehlerhaft!");
        settings.ioBase = *value;
        actions.setUpCard();
        break;
      }
      case 'S': {
        auto value = ReadOptionNumber(OptionValue(arg, 10, InNumberStartSet));
        if (!value || *value < 0 || *value > settings.bufferEnd) return Cp437("Speicher-Startadressangabe fehlerhaft!");
        settings.fileStart = *value;
        break;
      }
      case 'L': {
        // A file that cannot be read leaves the name of the one loaded before.
        const std::string previous = settings.fileName;
        settings.fileName = platform::ConsoleName(OptionValue(arg, 20, InFileStartSet));
        if (!actions.readFile()) settings.fileName = previous;
        break;
      }
      case 'T':
        actions.setUpCard();
        if (!actions.selectType(OptionValue(arg, 20, InTypeStartSet))) return Cp437("Epromtypangabe fehlerhaft!");
        break;
      case 'Z': settings.readDelay = 1; break;
      default: return Cp437("Parameterübergabe fehlerhaft!");
    }
  }
  if (!args.empty()) actions.redrawView();
  return std::nullopt;
}

std::uint16_t CardBaseOfCommandLine(const std::vector<std::string>& args, std::uint16_t base) {
  for (const std::string& arg : args) {
    const char letter = OptionLetter(arg);
    if (letter == 'A') return BaseOption(arg).value_or(base);
    if (letter == 'T') break;
  }
  return base;
}

}  // namespace vk
