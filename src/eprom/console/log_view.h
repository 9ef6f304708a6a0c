#pragma once
// One socket's line of the operation log: a progress bar of 31 steps, the
// result message and, after a failure, the detail with its location. The
// standard and 16-bit dialog has one log of 33 x 5 cells, the gang dialog one
// row of 58 cells per socket, where message and detail share the row.
#include <cstdint>
#include <string>

#include "tv/view.h"

namespace vk {

enum class LogLayout { Single, Gang };

class LogView : public tv::View {
 public:
  LogView(const tv::Rect& bounds, LogLayout layout);

  std::uint16_t progress = 0;
  std::string message;  // a leading "$" draws the rest blinking
  std::string detail;
  // Percentage and time left while a pass runs (ProgressText); the single
  // layout shows it on the row under its bar.
  std::string progressText;

  // The bar after progress steps: "|", 31 cells of hyphens or blocks, "|".
  static std::string Bar(std::uint16_t progress);
  static constexpr int kSteps = 31;

  void Draw() override;

 private:
  LogLayout layout_;
};

// The one-line status under the log (the running pass, or the abort).
class StatusView : public tv::View {
 public:
  explicit StatusView(const tv::Rect& bounds);
  std::string text;
  void Draw() override;
};

// Fills line from 0 with text in attr, a leading "$" dropped and blinking.
void MoveLogText(tv::DrawBuffer& line, const std::string& text, std::uint8_t attr);

}  // namespace vk
