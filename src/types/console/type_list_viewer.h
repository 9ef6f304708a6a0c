#pragma once
// The type list of the selection dialog: one column over the TypeList, item n
// showing TypeLine(n + 1). It holds no items of its own; its range follows
// the list's count whenever the dialogs change the list. Typing the start of
// a name (any letter case) moves the focus to the first type whose name
// begins so; Backspace takes the last letter back, any other key starts over.
#include <string>

#include "tv/list_viewer.h"

namespace vk {

class TypeListViewer : public tv::ListViewer {
 public:
  TypeListViewer(const tv::Rect& bounds, tv::ScrollBar* vScrollBar);
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(tv::Event& event) override;
  // The list position of the focused item (item + 1).
  int FocusedPosition() const { return Focused() + 1; }

 private:
  // The first item whose name begins with text; -1 when none does.
  int FirstStartingWith(const std::string& text) const;

  std::string typed_;  // CP437, what the focus was last found by
};

}  // namespace vk
