/*
 * Turns the typed text into bytes in a single pass that stops at the first faulty group.
 */
#include "shell/fill_pattern.h"

#include "platform/number_reader.h"

namespace vk {

FillPattern ParseFillPattern(const std::string& data) {
  FillPattern pattern;
  if (!data.empty() && data[0] == '#') {
    pattern.bytes.assign(data.begin() + 1, data.end());
    return pattern;
  }
  std::size_t pos = 0;
  while (pos < data.size()) {
    // The last group may be one character: "ABC" gives "AB", then "C", and pos ends at 3.
    const std::string group = data.substr(pos, 2);
    const auto value = ReadHexNumber(group);
    if (!value) {
      pattern.error = true;
      return pattern;
    }
    pattern.bytes.push_back(static_cast<std::uint8_t>(*value));
    pos += group.size();
    if (pos < data.size() && data[pos] == ' ') ++pos;
  }
  return pattern;
}

}  // namespace vk
