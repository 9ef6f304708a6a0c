/*
 * Shows the lines of a DirTree as a one-column list and passes a choice on to a button given by
 * the creator: selecting an item presses it, and gaining or losing the focus makes it the default
 * or takes that away.
 */
#include "dialogs/dir_tree_list.h"

#include <algorithm>

namespace vk {

DirTreeList::DirTreeList(const tv::Rect& bounds, tv::ScrollBar* vScrollBar, tv::Button* enterButton)
    : tv::ListViewer(bounds, 1, nullptr, vScrollBar), enterButton_(enterButton) {}

void DirTreeList::NewTree(DirTree tree) {
  lines_ = std::move(tree.lines);
  // The range comes first, so that the new focus lies within it.
  SetRange(static_cast<int>(lines_.size()));
  FocusItem(tree.focused);
}

const DirTreeEntry* DirTreeList::FocusedEntry() const {
  return lines_.empty() ? nullptr : &lines_[static_cast<std::size_t>(Focused())];
}

std::string DirTreeList::GetText(int item, int maxLen) {
  return lines_[static_cast<std::size_t>(item)].text.substr(0, static_cast<std::size_t>(std::max(0, maxLen)));
}

void DirTreeList::SelectItem(int) { enterButton_->Press(); }

void DirTreeList::SetState(std::uint16_t flags, bool enable) {
  tv::ListViewer::SetState(flags, enable);
  if (flags & tv::sfFocused) enterButton_->MakeDefault(enable);
}

}  // namespace vk
