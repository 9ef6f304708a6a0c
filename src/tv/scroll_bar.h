#pragma once
// A scroll bar: vertical when one column wide, else horizontal. Arrows at both
// ends ("▲"/"▼" or "◄"/"►"), the page area "▒" and the position marker "■".
// Clicks: an arrow moves by arStep, the page area by pgStep, dragging the
// marker sets the value; a wheel notch moves a vertical bar by kWheelLines
// arrow steps, a horizontal one by one. Every change broadcasts cmScrollBarChanged
// (infoPtr = the bar) to its owner, where the list viewer it belongs to follows. Colours: 1 page area, 2 arrows, 3
// marker.
#include "tv/view.h"

namespace vk::tv {

// The lines (list items, buffer lines, fuse rows) one notch of the mouse
// wheel scrolls.
inline constexpr int kWheelLines = 3;

class ScrollBar : public View {
 public:
  explicit ScrollBar(const Rect& bounds);

  int Value() const { return value_; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  int PageStep() const { return pgStep_; }
  int ArrowStep() const { return arStep_; }
  bool Vertical() const { return Size().x == 1; }

  void SetParams(int value, int min, int max, int pgStep, int arStep);
  void SetValue(int value) { SetParams(value, min_, max_, pgStep_, arStep_); }
  void SetRange(int min, int max) { SetParams(value_, min, max, pgStep_, arStep_); }
  void SetStep(int pgStep, int arStep) { SetParams(value_, min_, max_, pgStep, arStep); }

  void Draw() override;
  void HandleEvent(Event& event) override;
  Palette GetPalette() const override;

 private:
  int Length() const { return Vertical() ? Size().y : Size().x; }
  int MarkerPos() const;  // 1 .. Length()-2
  int PosOf(Point local) const { return Vertical() ? local.y : local.x; }

  int value_ = 0, min_ = 0, max_ = 0, pgStep_ = 1, arStep_ = 1;
};

}  // namespace vk::tv
