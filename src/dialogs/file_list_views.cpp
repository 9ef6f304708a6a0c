#include "dialogs/file_list_views.h"

#include <algorithm>
#include <cctype>

#include "dialogs/file_open_dialog.h"
#include "platform/console_name.h"
#include "platform/path_expansion.h"
#include "platform/text_helpers.h"
#include "tv/keys.h"

namespace vk {
namespace {

constexpr std::uint8_t kInfoPanePalette[] = {30};

}  // namespace

FileList::FileList(const tv::Rect& bounds, tv::ScrollBar* hScrollBar)
    : tv::ListViewer(bounds, 2, hScrollBar, nullptr) {}

void FileList::NewList(std::vector<DirEntry> entries) {
  entries_ = std::move(entries);
  search_.clear();
  SetRange(static_cast<int>(entries_.size()));
  // Called for an empty list too: the broadcast then carries nullptr, and the info pane blanks its
  // entry line.
  FocusItem(0);
}

std::string FileList::GetText(int item, int maxLen) {
  const DirEntry& e = entries_[static_cast<std::size_t>(item)];
  const std::string name = platform::ShownName(e.name);
  std::string text = e.isDirectory ? name + "/" : name;
  return text.substr(0, static_cast<std::size_t>(std::max(0, maxLen)));
}

void FileList::FocusItem(int item) {
  tv::ListViewer::FocusItem(item);
  void* info = entries_.empty() ? nullptr : &entries_[static_cast<std::size_t>(Focused())];
  if (Owner() != nullptr) tv::Message(Owner(), tv::evBroadcast, cmFileEntryFocused, info);
}

void FileList::SelectItem(int) { PutEvent(tv::Event::Command(tv::cmOK)); }

void FileList::SetState(std::uint16_t flags, bool enable) {
  tv::ListViewer::SetState(flags, enable);
  if ((flags & tv::sfFocused) && !enable) search_.clear();
}

bool FileList::Search(const std::string& text, bool directories) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].isDirectory == directories &&
        platform::StartsWithNoCase(platform::ShownName(entries_[i].name), text)) {
      search_ = text;
      searchDirectories_ = directories;
      FocusItem(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

void FileList::HandleEvent(tv::Event& event) {
  if (event.what == tv::evKeyDown && (state & tv::sfFocused)) {
    const std::uint16_t key = event.keyDown.keyCode;
    const unsigned char ch = event.CharCode();
    if (key == tv::kbBack) {
      if (!search_.empty()) {
        std::string shorter = search_.substr(0, search_.size() - 1);
        // An empty text would match the first entry of its kind and move the focus there, so it is
        // not searched for; taking back the last character leaves the focus where it is.
        if (shorter.empty() || !Search(shorter, searchDirectories_)) search_ = shorter;
      }
      ClearEvent(event);
      return;
    }
    // Space is not taken as search text but goes on to the base class, after the search has been
    // cleared.
    if (ch > ' ') {
      std::string text;
      if (ch == '.' && !search_.empty() && !entries_.empty()) {
        const std::string name = platform::ShownName(entries_[static_cast<std::size_t>(Focused())].name);
        // With "re" typed and the focus on "readme.txt", "." makes the text "readme.", and the
        // next character goes on into the extension. Looking from position 1 keeps a leading dot
        // from being taken for the extension's.
        text = name.substr(0, name.find('.', 1)) + ".";
      } else {
        text = search_ + static_cast<char>(ch);
      }
      // The first character settles the kind for the whole search: "S" looks among directories,
      // "s" among files, and the case of later characters no longer matters.
      bool directories = search_.empty() ? (std::isupper(ch) != 0 || ch == '.') : searchDirectories_;
      if (text[0] == '.') directories = true;
      Search(text, directories);
      ClearEvent(event);
      return;
    }
    search_.clear();
  } else if (event.what == tv::evMouseDown) {
    search_.clear();
  }
  tv::ListViewer::HandleEvent(event);
}

FileNameLine::FileNameLine(const tv::Rect& bounds, int maxLen, const std::string& wildCard)
    : tv::InputLine(bounds, maxLen), wildCard_(wildCard) {}

void FileNameLine::HandleEvent(tv::Event& event) {
  tv::InputLine::HandleEvent(event);
  // While the line is the current control the user may be typing in it, so a broadcast must not
  // replace its text.
  if (event.what == tv::evBroadcast && event.message.command == cmFileEntryFocused && !IsSelected() &&
      event.message.infoPtr != nullptr) {
    const auto* entry = static_cast<const DirEntry*>(event.message.infoPtr);
    const std::string name = platform::ShownName(entry->name);
    SetText(entry->isDirectory ? name + "/" + wildCard_ : name);
  }
}

// Both strings are held by reference: Draw shows their present values, and they must outlive the
// pane.
FileInfoPane::FileInfoPane(const tv::Rect& bounds, const std::string& directory, const std::string& wildCard)
    : tv::View(bounds), directory_(directory), wildCard_(wildCard) {}

tv::Palette FileInfoPane::GetPalette() const { return tv::Palette(kInfoPanePalette); }

void FileInfoPane::Draw() {
  const int w = Size().x;
  const std::uint8_t attr = GetColor(1);
  tv::DrawBuffer b(w);
  b.MoveChar(0, ' ', attr, w);
  b.MoveStr(0, " " + platform::ShownName(platform::ExpandPath(directory_ + wildCard_)), attr);
  WriteLine(0, 0, w, 1, b);
  b.MoveChar(0, ' ', attr, w);
  if (hasEntry_) b.MoveStr(0, FileInfoLine(entry_, static_cast<std::size_t>(w)), attr);
  WriteLine(0, 1, w, std::max(1, Size().y - 1), b);
}

void FileInfoPane::HandleEvent(tv::Event& event) {
  tv::View::HandleEvent(event);
  if (event.what == tv::evBroadcast && event.message.command == cmFileEntryFocused) {
    hasEntry_ = event.message.infoPtr != nullptr;
    if (hasEntry_) entry_ = *static_cast<const DirEntry*>(event.message.infoPtr);
    DrawView();
  }
}

}  // namespace vk
