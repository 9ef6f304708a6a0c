/*
 * Keeps the status text, cut to kMaxText, and paints it as a single row when the view is drawn.
 */
#include "gal/console/gal_status_view.h"

#include "eprom/console/log_view.h"
#include "tv/draw_buffer.h"

namespace vk {

GalStatusView::GalStatusView(const tv::Rect& bounds) : tv::View(bounds) {}

void GalStatusView::SetText(const std::string& text) { text_ = text.substr(0, kMaxText); }

void GalStatusView::Draw() {
  const std::uint8_t colour = GetColor(1);
  const int width = Size().x;
  tv::DrawBuffer line(width);
  // Blanks the full width first, so a short text leaves no rest of a longer one.
  line.MoveChar(0, ' ', colour, width);
  MoveLogText(line, text_, colour);
  WriteLine(0, 0, width, 1, line);
}

}  // namespace vk
