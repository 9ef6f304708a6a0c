#include "tv/scroll_bar.h"

#include <algorithm>

#include "tv/group.h"

namespace vk::tv {

namespace {
constexpr std::uint8_t kScrollBarPalette[] = {4, 5, 5};
}  // namespace

ScrollBar::ScrollBar(const Rect& bounds) : View(bounds) {}

Palette ScrollBar::GetPalette() const { return Palette(kScrollBarPalette); }

void ScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
  max = std::max(max, min);
  // Narrowing the range can move the value: 10 in 0..20 becomes 5 in 0..5 and is broadcast. An
  // unchanged value is not, so a receiver that writes the same value back starts no loop.
  value = std::clamp(value, min, max);
  bool changed = value != value_;
  bool redraw = changed || min != min_ || max != max_;
  value_ = value;
  min_ = min;
  max_ = max;
  pgStep_ = pgStep;
  arStep_ = arStep;
  if (redraw) DrawView();
  if (changed) Message(Owner(), evBroadcast, cmScrollBarChanged, this);
}

int ScrollBar::MarkerPos() const {
  int track = Length() - 2;
  if (track <= 1 || max_ == min_) return 1;
  // Adding half the divisor rounds to the nearest cell: with length 12 and range 0..100, value 50
  // gives (450 + 50) / 100 = 5 and the marker stands at 6.
  return 1 + static_cast<int>((static_cast<long>(value_ - min_) * (track - 1) + (max_ - min_) / 2) / (max_ - min_));
}

void ScrollBar::Draw() {
  int len = Length();
  if (len <= 0) return;  // a bar squeezed to nothing has no cell for its arrows
  std::uint8_t page = GetColor(1), arrows = GetColor(2), marker = GetColor(3);
  std::vector<Cell> cells(len, Cell{0xB1, page});
  cells[0] = Cell{static_cast<std::uint8_t>(Vertical() ? 0x1E : 0x11), arrows};
  cells[len - 1] = Cell{static_cast<std::uint8_t>(Vertical() ? 0x1F : 0x10), arrows};
  if (len > 2) cells[MarkerPos()] = Cell{0xFE, marker};
  if (Vertical()) {
    for (int y = 0; y < len; ++y) WriteBuf(0, y, 1, 1, &cells[y]);
  } else {
    WriteBuf(0, 0, len, 1, cells.data());
  }
}

void ScrollBar::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (event.what == evMouseWheel) {
    // A vertical bar's arrow step is a line, a horizontal one's a column.
    SetValue(value_ + event.mouse.wheel * arStep_ * (Vertical() ? kWheelLines : 1));
    ClearEvent(event);
    return;
  }
  if (event.what != evMouseDown) return;
  Message(Owner(), evBroadcast, cmScrollBarClicked, this);
  int p = PosOf(MakeLocal(event.mouse.where));
  int len = Length();
  int marker = MarkerPos();
  Event e = event;
  if (p == marker && len > 3) {
    // Drag the marker: the value follows the mouse along the track.
    while (MouseEvent(e, evMouseMove)) {
      int q = std::clamp(PosOf(MakeLocal(e.mouse.where)), 1, len - 2);
      int track = len - 3;
      SetValue(min_ + static_cast<int>((static_cast<long>(q - 1) * (max_ - min_) + track / 2) / track));
    }
  } else {
    int step = p <= 0 ? -arStep_ : p >= len - 1 ? arStep_ : p < marker ? -pgStep_ : pgStep_;
    SetValue(value_ + step);
    while (MouseEvent(e, evMouseMove | evMouseAuto)) {
      if (e.what == evMouseAuto && MouseInView(e.mouse.where)) SetValue(value_ + step);
    }
  }
  ClearEvent(event);
}

}  // namespace vk::tv
