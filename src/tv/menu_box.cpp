/*
 * Sizes and paints a menu's drop-down box and maps screen positions back to items. The three share
 * one layout: BoundsFor reserves the columns that Draw fills, and ItemAt undoes the one-row offset
 * Draw gives the items. The box keeps a reference to the menu, so the menu must outlive it.
 */
#include "tv/menu_box.h"

#include <algorithm>

#include "tv/keys.h"

namespace vk::tv {

namespace {
constexpr std::uint8_t kMenuPalette[] = {2, 3, 4, 5, 6, 7};
}  // namespace

Rect MenuBox::BoundsFor(Point origin, const Menu& menu) {
  int name = 0, param = 0;
  for (const auto& item : menu.items) {
    name = std::max(name, static_cast<int>(StripHotKey(item.name).size()));
    param = std::max(param, static_cast<int>(item.param.size()));
  }
  // Example: a longest name of 6 and a longest param of 5 give inner 14 and width 18, so that
  // param starts at column 11, three blanks after the name. With no param at all the gap goes too.
  int inner = name + (param > 0 ? param + 3 : 0);
  return Rect(origin.x, origin.y, origin.x + inner + 4, origin.y + static_cast<int>(menu.items.size()) + 2);
}

MenuBox::MenuBox(Point origin, const Menu& menu) : View(BoundsFor(origin, menu)), menu_(menu) {}

Palette MenuBox::GetPalette() const { return Palette(kMenuPalette); }

void MenuBox::SetCurrent(int index) {
  current_ = index;
  DrawView();
}

int MenuBox::ItemAt(Point global) const {
  Point p = MakeLocal(global);
  if (p.x < 1 || p.x >= Size().x - 1) return -1;
  // The top frame row gives -1 and the bottom one the item count, so the range test below refuses
  // both.
  int i = p.y - 1;
  return i >= 0 && i < static_cast<int>(menu_.items.size()) ? i : -1;
}

void MenuBox::Draw() {
  int w = Size().x;
  std::uint8_t frame = GetColor(1);
  DrawBuffer b(w);
  b.MoveChar(0, 0xC4, frame, w);
  b.PutChar(0, 0xDA);
  b.PutChar(w - 1, 0xBF);
  WriteLine(0, 0, w, 1, b);
  for (std::size_t i = 0; i < menu_.items.size(); ++i) {
    const MenuItem& item = menu_.items[i];
    bool enabled = item.Enabled();
    bool selected = static_cast<int>(i) == current_;
    std::uint8_t attr = GetColor(selected ? (enabled ? 4 : 5) : (enabled ? 1 : 2));
    // A disabled item's hot key takes the colour of its row, so that it does not stand out.
    std::uint8_t hot = enabled ? GetColor(selected ? 6 : 3) : attr;
    b.MoveChar(0, ' ', attr, w);
    b.MoveChar(0, 0xB3, frame, 1);
    b.MoveChar(w - 1, 0xB3, frame, 1);
    b.MoveCStr(2, item.name, attr, hot);
    if (!item.param.empty()) b.MoveStr(w - 2 - static_cast<int>(item.param.size()), item.param, attr);
    WriteLine(0, static_cast<int>(i) + 1, w, 1, b);
  }
  b.MoveChar(0, 0xC4, frame, w);
  b.PutChar(0, 0xC0);
  b.PutChar(w - 1, 0xD9);
  WriteLine(0, Size().y - 1, w, 1, b);
}

}  // namespace vk::tv
