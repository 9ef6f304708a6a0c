#include "batch/serial_options.h"

#include "platform/hex_text.h"
#include "platform/text_helpers.h"
#include "production/serial_store.h"

namespace vk::batch {

namespace {

// Decimal, or hexadecimal after 0x or $: the whole 63 bits of a sequence.
std::optional<std::uint64_t> ParseSerialNumber(const std::string& text) {
  std::string digits = text;
  int base = 10;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    digits.erase(0, 2);
    base = 16;
  } else if (digits.starts_with("$")) {
    digits.erase(0, 1);
    base = 16;
  }
  if (digits.empty() || digits.size() > 19) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int d = base == 16 ? HexDigitValue(c) : c >= '0' && c <= '9' ? c - '0' : -1;
    if (d < 0) return std::nullopt;
    if (value > (0x7FFFFFFFFFFFFFFFu - static_cast<unsigned>(d)) / static_cast<unsigned>(base)) return std::nullopt;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
  }
  return value;
}

constexpr const char* kOptions[] = {"--serial",      "--serial-format", "--serial-start", "--serial-step",
                                    "--serial-name", "--serial-store",  "--lot",          "--operator"};

}  // namespace

bool IsProductionOption(const std::string& name) {
  for (const char* o : kOptions)
    if (name == o) return true;
  return false;
}

std::string TakeProductionOption(const std::string& name, const std::string& value, ProductionOptions& o) {
  if (name == "--lot" || name == "--operator") {
    // They reach terminals and records as they are: no control characters.
    for (const char c : value)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return name + " takes no control characters";
    (name == "--lot" ? o.lot : o.operatorName) = value;
    return "";
  }
  SerialOptions& s = o.serial ? *o.serial : o.serial.emplace();
  std::string problem;
  if (name == "--serial") {
    s.address = platform::ParseNumber(value);
    if (!s.address) return "bad address \"" + value + "\" for --serial (0x... hexadecimal or decimal)";
  } else if (name == "--serial-format") {
    s.format = production::ParseSerialFormat(value, problem);
    if (!s.format) return problem;
  } else if (name == "--serial-start" || name == "--serial-step") {
    auto& target = name == "--serial-start" ? s.start : s.step;
    target = ParseSerialNumber(value);
    if (!target || (name == "--serial-step" && *target == 0))
      return "bad number \"" + value + "\" for " + name + " (" +
             (name == "--serial-step" ? "1" : "0") + " to 2^63-1, decimal or 0x... hexadecimal)";
  } else if (name == "--serial-name") {
    if (!production::ValidSequenceName(value))
      return "bad sequence name \"" + value + "\" (1 to 64 of A-Z a-z 0-9 . _ -, not starting with . or -)";
    s.name = value;
  } else {
    s.store = value;
  }
  return "";
}

std::string CheckProductionOptions(const ProductionOptions& o, const char* command) {
  const std::string c = command;
  const bool chip = c == "program" || c == "verify" || c == "read";
  if (!chip && (!o.lot.empty() || !o.operatorName.empty() || o.serial))
    return "--lot, --operator and the --serial options belong to program, verify and read";
  if (!o.serial) return "";
  const SerialOptions& s = *o.serial;
  if (!s.address || !s.format) return "--serial ADDR and --serial-format FORMAT go together";
  if (c != "program" && (s.start || s.step || s.name || !s.store.empty()))
    return "--serial-start, --serial-step, --serial-name and --serial-store belong to program";
  if (s.start && *s.start > production::LargestSerial(*s.format))
    return "--serial-start " + std::to_string(*s.start) + " does not fit " +
           production::SerialFormatText(*s.format) + " (largest " +
           std::to_string(production::LargestSerial(*s.format)) + ")";
  return "";
}

std::string SequenceName(const SerialOptions& s) { return s.name.value_or("default"); }

std::string SequenceStore(const SerialOptions& s) {
  return s.store.empty() ? production::DefaultSerialStorePath(SequenceName(s)) : s.store;
}

std::string ProductionUsage(bool program) {
  std::string text =
      "  --serial ADDR        the chip address of a serial number"
      + std::string(program ? " written into each chip\n" : " in each chip\n") +
      "  --serial-format le:N|be:N|dec:N|hex:N|bcd:N  N bytes binary (low or high\n"
      "                       byte first), N ASCII decimal or upper-case hex digits,\n"
      "                       N bytes packed BCD\n";
  if (program)
    text +=
        "  --serial-start N     the first number of a new sequence (default 1)\n"
        "  --serial-step K      between the numbers (default 1)\n"
        "  --serial-name NAME   the sequence (default \"default\")\n"
        "  --serial-store PATH|postgresql://...  where the sequence lives (default\n"
        "                       NAME.serial in ~/.local/state/veldraskonit); no number\n"
        "                       is ever handed out twice\n";
  return text +
         "  --lot TEXT           the production lot, in the result and the job log\n"
         "  --operator TEXT      who runs the job, in the result and the job log\n";
}

}  // namespace vk::batch
