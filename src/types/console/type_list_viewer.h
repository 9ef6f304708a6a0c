#pragma once
// The type list of the selection dialog: one column over the TypeList, item n
// showing TypeLine(n + 1). It holds no items of its own; its range follows
// the list's count whenever the dialogs change the list.
#include "tv/list_viewer.h"

namespace vk {

class TypeListViewer : public tv::ListViewer {
 public:
  TypeListViewer(const tv::Rect& bounds, tv::ScrollBar* vScrollBar);
  std::string GetText(int item, int maxLen) override;
  // The list position of the focused item (item + 1).
  int FocusedPosition() const { return Focused() + 1; }
};

}  // namespace vk
