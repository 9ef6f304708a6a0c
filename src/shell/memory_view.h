#pragma once
// The bottom-right view: the adapter's name and the buffer's size,
// "Standardadapter  Speicher:   448 KB". Its 35 characters start one column
// left of the status line's end so that the last one fits on the screen.
// It has no palette of its own: it draws in the application's first colour.
#include "tv/view.h"

namespace vk {

class MemoryView : public tv::View {
 public:
  static constexpr int kLeft = 45;
  explicit MemoryView(const tv::Rect& bounds);
  void Draw() override;
};

}  // namespace vk
