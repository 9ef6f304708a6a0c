#pragma once
// The views of the file open dialog around its list of entries. The list
// announces every entry that gets the focus with the broadcast
// cmFileEntryFocused (infoPtr = the DirEntry, nullptr for an empty list); the
// name line and the info pane follow it.
#include <string>
#include <vector>

#include "dialogs/dir_entry.h"
#include "tv/input_line.h"
#include "tv/list_viewer.h"

namespace vk {

// Two columns of names, a directory with a trailing "/". Typed characters
// search it: the text typed so far is compared without regard to case with
// the beginnings of the names, and the focus goes to the first that matches
// (a character that matches nothing is dropped). A search that begins with
// an upper-case letter (typed with Shift) or with "." looks among the
// directories, else among the files. Backspace takes back the last
// character; "." after a name jumps to its extension. Any other key or a
// click starts the search afresh. A double click or Space accepts (cmOK).
class FileList : public tv::ListViewer {
 public:
  FileList(const tv::Rect& bounds, tv::ScrollBar* hScrollBar);

  // Replaces the entries, focuses the first and announces it.
  void NewList(std::vector<DirEntry> entries);
  const std::vector<DirEntry>& Entries() const { return entries_; }
  const std::string& SearchText() const { return search_; }

  std::string GetText(int item, int maxLen) override;
  void FocusItem(int item) override;
  void SelectItem(int item) override;
  void HandleEvent(tv::Event& event) override;
  void SetState(std::uint16_t flags, bool enable) override;

 private:
  bool Search(const std::string& text, bool directories);

  std::vector<DirEntry> entries_;
  std::string search_;
  bool searchDirectories_ = false;
};

// The file name line: unless it is the dialog's current control, it shows
// the focused entry's name, for a directory name + "/" + the wildcard.
class FileNameLine : public tv::InputLine {
 public:
  FileNameLine(const tv::Rect& bounds, int maxLen, const std::string& wildCard);
  void HandleEvent(tv::Event& event) override;

 private:
  const std::string& wildCard_;
};

// Two lines: the expanded directory + wildcard, and the focused entry.
class FileInfoPane : public tv::View {
 public:
  FileInfoPane(const tv::Rect& bounds, const std::string& directory, const std::string& wildCard);
  void Draw() override;
  void HandleEvent(tv::Event& event) override;
  tv::Palette GetPalette() const override;

 private:
  const std::string& directory_;
  const std::string& wildCard_;
  bool hasEntry_ = false;
  DirEntry entry_;
};

}  // namespace vk
