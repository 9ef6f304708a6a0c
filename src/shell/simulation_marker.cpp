#include "shell/simulation_marker.h"

#include <array>

#include "tv/draw_buffer.h"

namespace vk {

SimulationMarker::SimulationMarker(const tv::Rect& bounds) : tv::View(bounds) {}

void SimulationMarker::Draw() {
  tv::DrawBuffer line;
  line.MoveChar(0, ' ', GetColor(1), Size().x);
  line.MoveStr(1, "SIMULATION", GetColor(2));
  WriteLine(0, 0, Size().x, 1, line);
}

// The menu bar's normal colour behind, its hot-key colour for the word.
tv::Palette SimulationMarker::GetPalette() const {
  static constexpr std::array<std::uint8_t, 2> kPalette{2, 4};
  return kPalette;
}

}  // namespace vk
