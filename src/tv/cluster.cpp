/*
 * Shared behaviour of grouped items such as check boxes: layout, drawing, focus movement and
 * input. Derived classes decide through Mark, Press, Icon and Marker what value_ means and how an
 * item looks. Items fill the view column by column, and drawing, the cursor and mouse hits all
 * take their positions from Column and Row, so these must agree. sel_ is the item with the focus,
 * which need not be a marked one.
 */
#include "tv/cluster.h"

#include <algorithm>

#include "tv/keys.h"

namespace vk::tv {

namespace {
constexpr std::uint8_t kClusterPalette[] = {16, 17, 18, 18, 31};
}  // namespace

Cluster::Cluster(const Rect& bounds, std::vector<std::string> items) : View(bounds), items_(std::move(items)) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  state |= sfCursorVis;
  SetCursor(2, 0);
}

Palette Cluster::GetPalette() const { return Palette(kClusterPalette); }

void Cluster::SetValue(std::uint16_t value) {
  value_ = value;
  // Radio buttons open with the focus on the marked item, so that the arrow
  // keys move on from it.
  int n = static_cast<int>(items_.size());
  // The first marked item wins: check boxes with value 6 focus item 1. With nothing marked, sel_
  // stays where it was.
  for (int i = 0; i < n; ++i)
    if (Mark(i)) {
      sel_ = i;
      break;
    }
  CursorToFocus();
  DrawView();
}

// The record is two bytes, low byte first whatever the host's byte order: 0x0102 is stored as 02
// 01. SetData reads the same layout.
void Cluster::GetData(void* record) {
  auto* p = static_cast<std::uint8_t*>(record);
  p[0] = static_cast<std::uint8_t>(value_);
  p[1] = static_cast<std::uint8_t>(value_ >> 8);
}

void Cluster::SetData(const void* record) {
  auto* p = static_cast<const std::uint8_t*>(record);
  SetValue(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

// Adds up the columns to the left, each as wide as its longest title plus 6: five cells of icon
// and one of gap. With height 2 and titles of 4, 7 and 3 characters, item 2 opens the second
// column at 7 + 6 = 13.
int Cluster::Column(int item) const {
  int h = std::max(1, Size().y);
  int x = 0;
  for (int col = 0; col < item / h; ++col) {
    int w = 0;
    for (int i = col * h; i < std::min<int>((col + 1) * h, static_cast<int>(items_.size())); ++i)
      w = std::max(w, static_cast<int>(StripHotKey(items_[i]).size()));
    x += w + 6;
  }
  return x;
}

int Cluster::ItemAt(Point local) const {
  if (local.y < 0 || local.y >= Size().y) return -1;
  // Searching from the last item finds the rightmost column that starts at or before the pointer,
  // so the space after a title still belongs to its item.
  for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i)
    if (Row(i) == local.y && local.x >= Column(i)) return i;
  return -1;
}

void Cluster::Draw() {
  bool disabled = state & sfDisabled;
  std::uint8_t normal = GetColor(disabled ? 5 : 1);
  DrawBuffer b(Size().x);
  for (int y = 0; y < Size().y; ++y) {
    b.MoveChar(0, ' ', normal, Size().x);
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
      if (Row(i) != y) continue;
      bool focused = i == sel_ && (state & sfFocused);
      std::uint8_t attr = focused ? GetColor(2) : normal;
      std::uint8_t hot = disabled ? normal : GetColor(focused ? 4 : 3);
      int x = Column(i);
      b.MoveStr(x, Icon(), attr);
      // Offset 2 is the blank between the brackets of an icon like " [ ] "; CursorToFocus puts the
      // cursor on the same cell.
      if (Mark(i)) b.PutChar(x + 2, Marker());
      int w = static_cast<int>(StripHotKey(items_[i]).size());
      b.MoveChar(x + 5, ' ', attr, w);
      b.MoveCStr(x + 5, items_[i], attr, hot);
    }
    WriteLine(0, y, Size().x, 1, b);
  }
  CursorToFocus();
}

void Cluster::MoveFocus(int item) {
  int n = static_cast<int>(items_.size());
  if (n == 0) return;
  // Wraps at both ends. The added n is needed because % keeps the sign: with 5 items, going up
  // from 0 gives -1, then 4.
  sel_ = (item % n + n) % n;
  MovedTo(sel_);
  CursorToFocus();
  DrawView();
}

void Cluster::CursorToFocus() { SetCursor(Column(sel_) + 2, Row(sel_)); }

void Cluster::PressItem(int item) {
  sel_ = item;
  Press(item);
  CursorToFocus();
  DrawView();
}

void Cluster::SetState(std::uint16_t flags, bool enable) {
  View::SetState(flags, enable);
  if (flags & (sfFocused | sfSelected | sfDisabled)) DrawView();
}

void Cluster::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (state & sfDisabled) return;
  if (event.what == evMouseDown) {
    // The item is noted before the loop waits for the release; it is pressed only if the mouse is
    // let go over the same one.
    int i = ItemAt(MakeLocal(event.mouse.where));
    Event e = event;
    while (MouseEvent(e, evMouseMove)) {
    }
    if (i >= 0 && ItemAt(MakeLocal(e.mouse.where)) == i) PressItem(i);
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown) return;
  std::uint16_t key = event.keyDown.keyCode;
  int h = std::max(1, Size().y);
  if (state & sfFocused) {
    switch (key) {
      case kbUp:
        MoveFocus(sel_ - 1);
        ClearEvent(event);
        return;
      case kbDown:
        MoveFocus(sel_ + 1);
        ClearEvent(event);
        return;
      case kbLeft:
        MoveFocus(sel_ - h);
        ClearEvent(event);
        return;
      case kbRight:
        MoveFocus(sel_ + h);
        ClearEvent(event);
        return;
      case kbSpace:
        Press(sel_);
        DrawView();
        ClearEvent(event);
        return;
      default: break;
    }
  }
  // Reached without the focus too, so a hot key works from elsewhere in the window. If Focus
  // refuses, nothing is pressed, but the key is still used up. With duplicate hot keys the first
  // item wins.
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (IsHotKey(event, items_[i])) {
      if (Focus()) PressItem(i);
      ClearEvent(event);
      return;
    }
  }
}

}  // namespace vk::tv
