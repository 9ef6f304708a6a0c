#include "batch/serial_options.h"

#include "platform/hex_text.h"
#include "platform/text_helpers.h"
#include "production/serial_store.h"

namespace vk::batch {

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

std::string CheckProductionOptions(const ProductionOptions& o) {
  if (!o.serial) return "";
  const SerialOptions& s = *o.serial;
  if (!s.address || !s.format) return "--serial ADDR and --serial-format FORMAT go together";
  if (s.start && *s.start > production::LargestSerial(*s.format))
    return "--serial-start " + std::to_string(*s.start) + " does not fit " + production::SerialFormatText(*s.format) +
           " (largest " + std::to_string(production::LargestSerial(*s.format)) + ")";
  return "";
}

std::string SequenceName(const SerialOptions& s) { return s.name.value_or("default"); }

std::string SequenceStore(const SerialOptions& s) {
  return s.store.empty() ? production::DefaultSerialStorePath(SequenceName(s)) : s.store;
}

}  // namespace vk::batch
