/*
 * Shared base of the number lines: Valid asks the derived Acceptable and, on refusal, names the
 * range and keeps the operator in the line.
 */
#include "inputs/range_input_line.h"

#include "inputs/message_box.h"
#include "tv/commands.h"

namespace vk {

RangeInputLine::RangeInputLine(const tv::Rect& bounds, int maxLen, std::int32_t min, std::int32_t max,
                               const char* message)
    : tv::InputLine(bounds, maxLen), min_(min), max_(max), message_(message) {}

void RangeInputLine::ShowValue(const std::string& text) {
  SetText(text);
  SelectAll(true);
}

bool RangeInputLine::Valid(std::uint16_t command) {
  // Cancelling must work with a bad number in the line, so these commands skip the range check.
  if (command == tv::cmCancel || command == tv::cmValid) return tv::InputLine::Valid(command);
  // Empty text counts as 0, which is still refused if 0 is out of range.
  if (Text().empty()) SetText("0");
  if (!Acceptable()) {
    Focus();
    MessageBox(message_, {min_, max_}, mfError | mfOKButton);
    SelectAll(true);
    return false;
  }
  return tv::InputLine::Valid(command);
}

}  // namespace vk
