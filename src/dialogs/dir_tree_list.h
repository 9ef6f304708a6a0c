#pragma once
// The change-directory dialog's tree: one column of DirTreeEntry texts. While
// it has the focus its partner button ("~W~echsel") is the default, so Enter
// presses it; a double click or Space presses it too.
#include "dialogs/dir_tree.h"
#include "tv/button.h"
#include "tv/list_viewer.h"

namespace vk {

class DirTreeList : public tv::ListViewer {
 public:
  DirTreeList(const tv::Rect& bounds, tv::ScrollBar* vScrollBar, tv::Button* enterButton);

  void NewTree(DirTree tree);
  const std::vector<DirTreeEntry>& Lines() const { return lines_; }
  const DirTreeEntry* FocusedEntry() const;

  std::string GetText(int item, int maxLen) override;
  void SelectItem(int item) override;
  void SetState(std::uint16_t flags, bool enable) override;

 private:
  std::vector<DirTreeEntry> lines_;
  tv::Button* enterButton_;
};

}  // namespace vk
