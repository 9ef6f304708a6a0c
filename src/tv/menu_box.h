#pragma once
// The drop-down box of a submenu: a single-line frame, one row per item with
// the name from column 2 and the right-hand text ending two columns before
// the right edge; the current item in the selected colour, disabled items
// greyed. The menu bar opens, drives and closes it.
// Colours (application entries via the menu palette): 1 normal, 2 disabled,
// 3 hot key, 4 selected, 5 selected disabled, 6 selected hot key.
#include "tv/menu.h"
#include "tv/view.h"

namespace vk::tv {

class MenuBox : public View {
 public:
  // The box for menu with its top-left corner at origin (owner coordinates).
  MenuBox(Point origin, const Menu& menu);
  static Rect BoundsFor(Point origin, const Menu& menu);

  const Menu& GetMenu() const { return menu_; }
  int Current() const { return current_; }
  void SetCurrent(int index);
  // The item index at a screen position, -1 when none.
  int ItemAt(Point global) const;

  void Draw() override;
  Palette GetPalette() const override;

 private:
  const Menu& menu_;
  int current_ = 0;
};

}  // namespace vk::tv
