#include "tv/list_viewer.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/keys.h"

namespace vk::tv {

namespace {
// Colours 1 and 2 use the same entry, so only the focused item's colour shows whether the viewer
// has the focus.
constexpr std::uint8_t kListViewerPalette[] = {26, 26, 27, 28, 29};
}  // namespace

ListViewer::ListViewer(const Rect& bounds, int numCols, ScrollBar* hScrollBar, ScrollBar* vScrollBar)
    : View(bounds), numCols_(std::max(1, numCols)), hBar_(hScrollBar), vBar_(vScrollBar) {
  options |= ofSelectable | ofFirstClick;
  eventMask |= evBroadcast;
  UpdateBars();
}

Palette ListViewer::GetPalette() const { return Palette(kListViewerPalette); }

void ListViewer::UpdateBars() {
  // Setting a bar may broadcast a change; the flag makes HandleEvent ignore it, so it cannot move
  // the focus halfway through the update.
  updatingBars_ = true;
  int h = std::max(1, Size().y);
  int last = std::max(0, range_ - 1);
  if (vBar_ != nullptr) vBar_->SetParams(focused_, 0, last, std::max(1, h - 1), 1);
  if (hBar_ != nullptr) {
    if (numCols_ > 1)
      hBar_->SetParams(focused_, 0, last, h * numCols_, h);
    else
      hBar_->SetParams(0, 0, 0, 1, 1);
  }
  updatingBars_ = false;
}

void ListViewer::SetRange(int range) {
  range_ = std::max(0, range);
  // Assigned directly, not through FocusItem, so a derived class's override is not called when the
  // range shrinks. An empty list keeps focus 0.
  if (focused_ >= range_) focused_ = std::max(0, range_ - 1);
  int page = Size().y * numCols_;
  // When the focus is out of view, it becomes the last visible item: focus 7 with a page of 5
  // gives top item 3.
  if (topItem_ > focused_ || topItem_ + page <= focused_) topItem_ = std::max(0, focused_ - page + 1);
  if (range_ <= page) topItem_ = 0;
  UpdateBars();
  DrawView();
}

void ListViewer::FocusItemNum(int item) {
  if (range_ == 0) {
    item = 0;
  } else {
    item = std::clamp(item, 0, range_ - 1);
  }
  FocusItem(item);
}

// Does not limit item itself, so callers must pass an index inside the range.
void ListViewer::FocusItem(int item) {
  focused_ = item;
  int h = std::max(1, Size().y);
  int page = h * numCols_;
  if (item < topItem_) {
    topItem_ = numCols_ == 1 ? item : item - item % h;
  } else if (item >= topItem_ + page) {
    // One column scrolls by single items: height 10, item 12 gives top 3. Several columns scroll
    // by whole columns, with the item's column last: two columns of 10, item 25 gives 25 - 5 - 10
    // = 10.
    topItem_ = numCols_ == 1 ? item - h + 1 : item - item % h - (numCols_ - 1) * h;
  }
  topItem_ = std::max(0, topItem_);
  UpdateBars();
  DrawView();
}

void ListViewer::SelectItem(int) { Message(Owner(), evBroadcast, cmListItemSelected, this); }

int ListViewer::ItemAt(Point global) const {
  Point p = MakeLocal(global);
  if (!Extent().Contains(p)) return -1;
  int colWidth = Size().x / numCols_ + 1;
  // With width 20, two columns and height 10, each column is 11 cells wide, so the cell (12, 3) is
  // item 10 + 3 = 13 when the top item is 0.
  int item = (p.x / colWidth) * Size().y + p.y + topItem_;
  return item < range_ ? item : -1;
}

void ListViewer::Draw() {
  bool active = (state & sfFocused) != 0;
  std::uint8_t normal = GetColor(active ? 1 : 2);
  int h = Size().y, w = Size().x;
  int colWidth = w / numCols_ + 1;
  DrawBuffer b(w);
  for (int row = 0; row < h; ++row) {
    b.MoveChar(0, ' ', normal, w);
    for (int col = 0; col < numCols_; ++col) {
      int item = col * h + row + topItem_;
      int x = col * colWidth;
      std::uint8_t attr = normal;
      // The range check keeps an empty list, whose focus is still 0, from showing a focused row.
      if (item < range_ && item == focused_) attr = GetColor(active ? 3 : 4);
      b.MoveChar(x, ' ', attr, colWidth);
      if (item < range_) b.MoveStr(x + 1, GetText(item, colWidth - 2).substr(0, std::max(0, colWidth - 2)), attr);
      b.MoveChar(x + colWidth - 1, 0xB3, GetColor(5), 1);
    }
    WriteLine(0, row, w, 1, b);
  }
  int rel = focused_ - topItem_;
  if (rel >= 0 && rel < h * numCols_) SetCursor((rel / h) * colWidth + 1, rel % h);
}

void ListViewer::SetState(std::uint16_t flags, bool enable) {
  View::SetState(flags, enable);
  if (flags & (sfSelected | sfFocused | sfActive)) DrawView();
}

void ListViewer::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (event.what == evMouseWheel) {
    // A list of columns turns a column a notch, a single column kWheelLines items.
    const int step = numCols_ == 1 ? kWheelLines : std::max(1, Size().y);
    FocusItemNum(focused_ + event.mouse.wheel * step);
    ClearEvent(event);
    return;
  }
  if (event.what == evMouseDown) {
    if (event.mouse.doubleClick) {
      int item = ItemAt(event.mouse.where);
      if (item >= 0) {
        if (item != focused_) FocusItemNum(item);
        SelectItem(item);
      }
      ClearEvent(event);
      return;
    }
    int item = ItemAt(event.mouse.where);
    if (item >= 0) FocusItemNum(item);
    Event e = event;
    while (MouseEvent(e, evMouseMove | evMouseAuto)) {
      int over = ItemAt(e.mouse.where);
      if (over >= 0 && over != focused_) FocusItemNum(over);
    }
    ClearEvent(event);
    return;
  }
  if (event.what == evKeyDown && (state & sfFocused)) {
    int h = std::max(1, Size().y);
    int page = h * numCols_;
    int target = focused_;
    switch (event.keyDown.keyCode) {
      case kbUp: target = focused_ - 1; break;
      case kbDown: target = focused_ + 1; break;
      case kbLeft:
        if (numCols_ == 1) return;
        target = focused_ - h;
        break;
      case kbRight:
        if (numCols_ == 1) return;
        target = focused_ + h;
        break;
      case kbPgUp: target = focused_ - (numCols_ == 1 ? h : page); break;
      case kbPgDn: target = focused_ + (numCols_ == 1 ? h : page); break;
      case kbHome: target = topItem_; break;
      case kbEnd: target = topItem_ + page - 1; break;
      case kbCtrlPgUp: target = 0; break;
      case kbCtrlPgDn: target = range_ - 1; break;
      case kbSpace:
        if (focused_ < range_) SelectItem(focused_);
        ClearEvent(event);
        return;
      default: return;
    }
    FocusItemNum(target);
    ClearEvent(event);
    return;
  }
  if (event.what == evBroadcast && !updatingBars_ && (event.message.command == cmScrollBarChanged) &&
      (event.message.infoPtr == vBar_ || event.message.infoPtr == hBar_) && event.message.infoPtr != nullptr) {
    auto* bar = static_cast<ScrollBar*>(event.message.infoPtr);
    if (bar->Value() != focused_ && (bar == vBar_ || numCols_ > 1)) FocusItemNum(bar->Value());
  }
}

}  // namespace vk::tv
