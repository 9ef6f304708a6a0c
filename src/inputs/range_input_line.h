#pragma once
// The common part of the hexadecimal, decimal and fixed-point input lines: a
// text field that will not let its dialog end while its text is unreadable or
// outside Min..Max. Ending with cmCancel, and the framework's cmValid check of
// a new dialog, are let through unchecked. Otherwise an empty text becomes
// "0"; a refused value takes the focus, shows the line's message filled with
// Min and Max in an error box with "O~K~", and leaves the whole text selected
// so that the next key replaces it.
#include <cstdint>
#include <string>

#include "tv/input_line.h"

namespace vk {

class RangeInputLine : public tv::InputLine {
 public:
  std::int32_t Min() const { return min_; }
  std::int32_t Max() const { return max_; }

  bool Valid(std::uint16_t command) override;

 protected:
  RangeInputLine(const tv::Rect& bounds, int maxLen, std::int32_t min, std::int32_t max, const char* message);
  // Is the text readable by the line's rule and its number inside Min..Max?
  virtual bool Acceptable() const = 0;
  // Shows text with the whole of it selected.
  void ShowValue(const std::string& text);

 private:
  std::int32_t min_;
  std::int32_t max_;
  const char* message_;
};

}  // namespace vk
