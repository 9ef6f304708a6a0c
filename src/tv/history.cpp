/*
 * Keeps recent texts per history number in one process-wide store and lets the user pick one for
 * an input line. History records the linked line's text through HistoryAdd and, on a click or
 * Down, runs a HistoryWindow modally over a copy of the list. The window's result decides whether
 * the chosen text goes back into the line.
 */
#include "tv/history.h"

#include <algorithm>
#include <map>

#include "tv/group.h"
#include "tv/keys.h"
#include "tv/list_box.h"
#include "tv/window.h"

namespace vk::tv {

namespace {

constexpr std::size_t kMaxEntries = 20;
constexpr std::uint8_t kHistoryPalette[] = {22, 23};
// Into the dialog palette: frame passive, frame active, icons, scroll bar
// page, scroll bar arrows, text, focused text.
constexpr std::uint8_t kHistoryWindowPalette[] = {19, 19, 21, 24, 25, 19, 20};
// Into the history window: normal, normal, focused item, focused item, divider.
constexpr std::uint8_t kHistoryViewerPalette[] = {6, 6, 7, 7, 6};

std::map<std::uint16_t, std::vector<std::string>>& Store() {
  static std::map<std::uint16_t, std::vector<std::string>> store;
  return store;
}

class HistoryViewer : public ListBox {
 public:
  using ListBox::ListBox;
  Palette GetPalette() const override { return Palette(kHistoryViewerPalette); }
  void SelectItem(int) override { EndModal(cmOK); }
};

class HistoryWindow : public Window {
 public:
  // The bar is placed from the full extent, before r shrinks to the inside of the frame. In a 20
  // by 9 window it takes column 19, rows 1 to 7, and the list gets 18 by 7 cells.
  HistoryWindow(const Rect& bounds, std::vector<std::string> entries) : Window(bounds, "") {
    flags = wfClose;
    Rect r = Extent();
    auto* bar = Add<ScrollBar>(Rect(r.b.x - 1, 1, r.b.x, r.b.y - 1));
    r.Grow(-1, -1);
    viewer_ = Add<HistoryViewer>(r, 1, nullptr, bar);
    viewer_->NewList(std::move(entries));
  }
  Palette GetPalette() const override { return Palette(kHistoryWindowPalette); }
  // Gives an empty string when no valid item is focused, as with an empty list; Open then leaves
  // the line's text alone.
  std::string Chosen() const {
    const auto& list = viewer_->List();
    int f = viewer_->Focused();
    return f >= 0 && f < static_cast<int>(list.size()) ? list[f] : std::string();
  }
  // The base class goes first, so only events it has not cleared can end the modal run here. A
  // press outside the window counts as cancel.
  void HandleEvent(Event& event) override {
    Window::HandleEvent(event);
    if (event.what == evKeyDown) {
      if (event.keyDown.keyCode == kbEsc) {
        EndModal(cmCancel);
        ClearEvent(event);
      } else if (event.keyDown.keyCode == kbEnter) {
        EndModal(cmOK);
        ClearEvent(event);
      }
    } else if (event.what == evCommand && event.message.command == cmCancel) {
      EndModal(cmCancel);
      ClearEvent(event);
    } else if (event.what == evMouseDown && !MouseInView(event.mouse.where)) {
      EndModal(cmCancel);
      ClearEvent(event);
    }
  }

 private:
  HistoryViewer* viewer_;
};

}  // namespace

// Removing an equal text before inserting keeps entries unique: adding B to A, B, C gives B, A, C.
// The oldest entry drops off the end beyond kMaxEntries.
void HistoryAdd(std::uint16_t historyId, const std::string& text) {
  if (text.empty()) return;
  auto& list = Store()[historyId];
  list.erase(std::remove(list.begin(), list.end(), text), list.end());
  list.insert(list.begin(), text);
  if (list.size() > kMaxEntries) list.resize(kMaxEntries);
}

std::vector<std::string> HistoryList(std::uint16_t historyId) {
  auto it = Store().find(historyId);
  // An unknown number gives an empty list and, unlike indexing the map, creates no entry for it.
  return it == Store().end() ? std::vector<std::string>{} : it->second;
}

void HistoryClear() { Store().clear(); }

History::History(const Rect& bounds, InputLine* link, std::uint16_t historyId)
    : View(bounds), link_(link), historyId_(historyId) {
  // Post-processing lets the button see Down while the line has the focus, after the line has left
  // that key uncleared.
  options |= ofPostProcess;
  eventMask |= evBroadcast;
}

Palette History::GetPalette() const { return Palette(kHistoryPalette); }

void History::Draw() {
  DrawBuffer b(Size().x);
  b.MoveChar(0, ' ', GetColor(2), Size().x);
  b.MoveChar(0, 0xDE, GetColor(2), 1);
  b.MoveChar(1, 0x19, GetColor(1), 1);
  b.MoveChar(2, 0xDD, GetColor(2), 1);
  WriteLine(0, 0, Size().x, Size().y, b);
}

void History::Record() {
  if (link_ != nullptr) HistoryAdd(historyId_, link_->Text());
}

void History::Open() {
  if (link_ == nullptr || Owner() == nullptr || !link_->Focus()) return;
  // Recorded before the list is copied, so the current text appears in it.
  Record();
  Rect r = link_->Bounds();
  // A line at (10, 5)-(30, 6) gives (9, 4)-(31, 13), which is then cut to the owner. Below 3 rows
  // or 4 columns the frame would leave too little room for a list.
  r.a.x -= 1;
  r.b.x += 1;
  r.a.y -= 1;
  r.b.y += 7;
  r.Intersect(Owner()->Extent());
  if (r.Height() < 3 || r.Width() < 4) return;
  HistoryWindow window(r, HistoryList(historyId_));
  if (Owner()->ExecView(&window) == cmOK) {
    std::string chosen = window.Chosen();
    if (!chosen.empty()) link_->SetText(chosen);
    link_->SelectAll(true);
  }
  link_->DrawView();
}

void History::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (event.what == evMouseDown) {
    ClearEvent(event);
    Open();
  } else if (event.what == evKeyDown && event.keyDown.keyCode == kbDown && link_ != nullptr &&
             (link_->state & sfFocused)) {
    ClearEvent(event);
    Open();
  } else if (event.what == evBroadcast) {
    // Focus loss counts only for the linked line, while cmRecordHistory is taken from any sender.
    if ((event.message.command == cmReleasedFocus && event.message.infoPtr == link_) ||
        event.message.command == cmRecordHistory)
      Record();
  }
}

}  // namespace vk::tv
