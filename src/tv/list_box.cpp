/*
 * Keeps the strings for a list viewer and serves them cut to the width asked for.
 */
#include "tv/list_box.h"

namespace vk::tv {

ListBox::ListBox(const Rect& bounds, int numCols, ScrollBar* hScrollBar, ScrollBar* vScrollBar)
    : ListViewer(bounds, numCols, hScrollBar, vScrollBar) {}

void ListBox::NewList(std::vector<std::string> items) {
  items_ = std::move(items);
  SetRange(static_cast<int>(items_.size()));
  // Runs after SetRange, so the range already covers item 0; an empty list has no item to focus.
  if (!items_.empty()) FocusItem(0);
  DrawView();
}

std::string ListBox::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(items_.size())) return {};
  return items_[item].substr(0, static_cast<std::size_t>(std::max(0, maxLen)));
}

}  // namespace vk::tv
