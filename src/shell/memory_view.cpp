#include "shell/memory_view.h"

#include <cstdio>

#include "settings/console/programmer_settings.h"
#include "tv/draw_buffer.h"

namespace vk {

MemoryView::MemoryView(const tv::Rect& bounds) : tv::View(bounds) {}

void MemoryView::Draw() {
  char size[16];
  // bufferEnd is the last address, hence the 1: 0x6FFFF + 1 is 458752, which gives 448.
  std::snprintf(size, sizeof size, "%5d", (settings.bufferEnd + 1) / 1024);
  std::string text = settings.adapterName + "  Speicher: " + size + " KB";
  tv::DrawBuffer line;
  std::uint8_t colour = GetColor(1);
  line.MoveChar(0, ' ', colour, Size().x);
  line.MoveStr(0, text, colour);
  WriteLine(0, 0, Size().x, 1, line);
}

}  // namespace vk
