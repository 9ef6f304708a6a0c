#pragma once
// "SIMULATION" at the right end of the menu bar's row while the card is the
// virtual one, so that no one believes a real chip was programmed.
#include "tv/view.h"

namespace vk {

class SimulationMarker : public tv::View {
 public:
  static constexpr int kWidth = 11;  // a blank, then the word
  explicit SimulationMarker(const tv::Rect& bounds);
  void Draw() override;
  tv::Palette GetPalette() const override;
};

}  // namespace vk
