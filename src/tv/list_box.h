#pragma once
// A list viewer over its own list of CP437 strings. It carries no data block
// (DataSize 0): read Focused() and List() directly.
#include <string>
#include <vector>

#include "tv/list_viewer.h"

namespace vk::tv {

class ListBox : public ListViewer {
 public:
  ListBox(const Rect& bounds, int numCols, ScrollBar* hScrollBar, ScrollBar* vScrollBar);

  // Replaces the items; the focus goes to the first.
  void NewList(std::vector<std::string> items);
  const std::vector<std::string>& List() const { return items_; }
  std::string GetText(int item, int maxLen) override;

 private:
  std::vector<std::string> items_;
};

}  // namespace vk::tv
