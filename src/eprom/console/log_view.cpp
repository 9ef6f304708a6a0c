#include "eprom/console/log_view.h"

#include <algorithm>

#include "tv/draw_buffer.h"
#include "tv/palette.h"

namespace vk {

namespace {
// 31 steps and the two edge characters.
constexpr int kBarWidth = 33;
constexpr int kLineWidth = 40;
constexpr std::uint8_t kBlock = 0xDB;
}  // namespace

LogView::LogView(const tv::Rect& bounds, LogLayout layout) : View(bounds), layout_(layout) {}

std::string LogView::Bar(std::uint16_t progress) {
  std::string bar = "|" + std::string(kBarWidth - 2, '-') + "|";
  // Progress beyond 31 leaves the bar full: 40 steps still fill 31 cells, and the right edge is
  // not overwritten.
  const int filled = std::min<int>(progress, kBarWidth - 2);
  std::fill_n(bar.begin() + 1, filled, static_cast<char>(kBlock));
  return bar;
}

void MoveLogText(tv::DrawBuffer& line, const std::string& text, std::uint8_t attr) {
  if (!text.empty() && text[0] == '$')
    line.MoveStr(0, text.substr(1), static_cast<std::uint8_t>(attr | tv::kBlinkBit));
  else
    line.MoveStr(0, text, attr);
}

void LogView::Draw() {
  const std::uint8_t colour = GetColor(1);
  const bool gang = layout_ == LogLayout::Gang;

  tv::DrawBuffer line(kLineWidth);
  line.MoveChar(0, ' ', colour, kLineWidth);
  line.MoveStr(0, Bar(progress), colour);
  WriteLine(0, 0, kBarWidth + 1, 1, line);

  line.MoveChar(0, ' ', colour, kLineWidth);
  if (!gang) WriteLine(0, 1, kLineWidth, 4, line);
  if (!gang && !progressText.empty()) {
    line.MoveStr(1, progressText, colour);
    WriteLine(0, 1, kBarWidth, 1, line);
    line.MoveChar(0, ' ', colour, kLineWidth);
  }

  MoveLogText(line, message, colour);
  if (gang)
    WriteLine(33, 0, 34, 1, line);
  else
    WriteLine(5, 2, 34, 1, line);

  if (!detail.empty()) {
    line.MoveChar(0, ' ', colour, kLineWidth);
    line.MoveStr(0, detail, colour);
    if (gang)
      WriteLine(0, 0, 33, 1, line);
    else
      WriteLine(0, 3, 33, 1, line);
  }
}

StatusView::StatusView(const tv::Rect& bounds) : View(bounds) {}

void StatusView::Draw() {
  const std::uint8_t colour = GetColor(1);
  tv::DrawBuffer line(kLineWidth);
  line.MoveChar(0, ' ', colour, kLineWidth);
  MoveLogText(line, text, colour);
  WriteLine(0, 0, kLineWidth, 1, line);
}

}  // namespace vk
