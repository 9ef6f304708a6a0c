#pragma once
// A list of Range() items in one or more columns, filled column by column
// (item = column * height + row + TopItem()). Each column is width / numCols
// + 1 cells wide, its text from the column's second cell, a "│" divider in
// its last cell. Derive and give GetText(item, maxLen).
//
// Keys while focused: Up/Down, PgUp/PgDn, Home/End (first/last visible),
// Ctrl-PgUp/Ctrl-PgDn (first/last item), and with several columns Left/Right
// (one column). A click focuses the item under the mouse (dragging follows);
// a double click or Space selects it: SelectItem(item), which by default
// broadcasts cmListItemSelected (infoPtr = the viewer) to the owner. Enter is
// left to the dialog (it presses the default button).
//
// Scroll bars: a vertical bar follows the focused item (value = focused), a
// horizontal bar too for several columns (steps of one column); moving a bar
// moves the focus.
// Colours: 1 normal (focused viewer), 2 normal (not focused), 3 focused item
// (viewer focused), 4 focused item (viewer not focused), 5 divider.
#include <string>

#include "tv/scroll_bar.h"
#include "tv/view.h"

namespace vk::tv {

class ListViewer : public View {
 public:
  ListViewer(const Rect& bounds, int numCols, ScrollBar* hScrollBar, ScrollBar* vScrollBar);

  virtual std::string GetText(int item, int maxLen) = 0;

  int Range() const { return range_; }
  int Focused() const { return focused_; }
  int TopItem() const { return topItem_; }
  int NumCols() const { return numCols_; }

  // New item count; the focus stays inside the range.
  void SetRange(int range);
  // Moves the focus to item and scrolls it into view (derived lists may react).
  virtual void FocusItem(int item);
  // The focused item was chosen (double click, Space).
  virtual void SelectItem(int item);
  // The item at a screen position, or -1 outside the items.
  int ItemAt(Point global) const;

  void Draw() override;
  void HandleEvent(Event& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  Palette GetPalette() const override;

 protected:
  ScrollBar* hScrollBar() const { return hBar_; }
  ScrollBar* vScrollBar() const { return vBar_; }

 private:
  void UpdateBars();
  void FocusItemNum(int item);

  int numCols_;
  ScrollBar* hBar_;
  ScrollBar* vBar_;
  int range_ = 0;
  int focused_ = 0;
  int topItem_ = 0;
  bool updatingBars_ = false;
};

}  // namespace vk::tv
