#include "types/console/type_list_viewer.h"

#include "types/console/console_types.h"

namespace vk {

TypeListViewer::TypeListViewer(const tv::Rect& bounds, tv::ScrollBar* vScrollBar)
    : tv::ListViewer(bounds, 1, nullptr, vScrollBar) {}

std::string TypeListViewer::GetText(int item, int maxLen) {
  return TypeLine(item + 1).substr(0, static_cast<std::size_t>(maxLen));
}

}  // namespace vk
