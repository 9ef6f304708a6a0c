#include "types/console/type_list_viewer.h"

#include "platform/text_helpers.h"
#include "tv/keys.h"
#include "types/console/console_types.h"
#include "types/type_list.h"

namespace vk {

TypeListViewer::TypeListViewer(const tv::Rect& bounds, tv::ScrollBar* vScrollBar)
    : tv::ListViewer(bounds, 1, nullptr, vScrollBar) {}

std::string TypeListViewer::GetText(int item, int maxLen) {
  return TypeLine(item + 1).substr(0, static_cast<std::size_t>(maxLen));
}

int TypeListViewer::FirstStartingWith(const std::string& text) const {
  for (int position = 1; position <= typeList.count && position <= Range(); ++position) {
    const std::string name = typeList.at(position).name();
    if (platform::StartsWithNoCase(platform::Trim(name), text)) return position - 1;
  }
  return -1;
}

void TypeListViewer::HandleEvent(tv::Event& event) {
  if (event.what == tv::evKeyDown && (state & tv::sfFocused)) {
    const unsigned char ch = event.CharCode();
    if (event.keyDown.keyCode == tv::kbBack && !typed_.empty()) {
      typed_.pop_back();
      if (const int item = FirstStartingWith(typed_); item >= 0 && !typed_.empty()) FocusItem(item);
      ClearEvent(event);
      return;
    }
    if (ch > ' ' && ch != 0x7F) {
      // A letter that continues no name starts a search of its own.
      std::string text = typed_ + static_cast<char>(ch);
      int item = FirstStartingWith(text);
      if (item < 0) item = FirstStartingWith(text = std::string(1, static_cast<char>(ch)));
      if (item >= 0) {
        typed_ = text;
        FocusItem(item);
      }
      ClearEvent(event);
      return;
    }
    typed_.clear();
  } else if (event.what == tv::evMouseDown || event.what == tv::evMouseWheel) {
    typed_.clear();
  }
  tv::ListViewer::HandleEvent(event);
}

}  // namespace vk
