/*
 * Lays items out from the left and turns clicks and keys into commands by overwriting the event in
 * place, so that the caller goes on with the command. Draw and ItemAt make the same walk from
 * FirstColumn and must stay in step, or a click would hit another item than the one shown.
 */
#include "tv/status_line.h"

#include <algorithm>

#include "tv/keys.h"

namespace vk::tv {

namespace {
constexpr std::uint8_t kStatusPalette[] = {2, 3, 4};
}  // namespace

StatusLine::StatusLine(const Rect& bounds, std::vector<StatusItem> items) : View(bounds), items_(std::move(items)) {}

Palette StatusLine::GetPalette() const { return Palette(kStatusPalette); }

int StatusLine::FirstColumn() const {
  int total = 0;
  for (const auto& item : items_)
    if (!item.text.empty()) total += static_cast<int>(StripHotKey(item.text).size()) + 2;
  // A line one column too wide for its view gives up the blank before its first item.
  return total > Size().x ? -1 : 0;
}

const StatusItem* StatusLine::ItemAt(int x) const {
  int pos = FirstColumn();
  for (const auto& item : items_) {
    if (item.text.empty()) continue;
    int w = static_cast<int>(StripHotKey(item.text).size()) + 2;
    if (pos + w > Size().x) break;  // not drawn, so not there to be clicked
    if (x >= std::max(pos, 0) && x < pos + w) return &item;
    pos += w;
  }
  return nullptr;
}

void StatusLine::Draw() {
  DrawBuffer b(Size().x);
  b.MoveChar(0, ' ', GetColor(1), Size().x);
  int pos = FirstColumn();
  for (const auto& item : items_) {
    if (item.text.empty()) continue;
    int len = static_cast<int>(StripHotKey(item.text).size());
    // Stops at the first item that does not fit, even if a later one is narrower.
    if (pos + len + 2 > Size().x) break;
    bool enabled = CommandEnabled(item.command);
    std::uint8_t attr = GetColor(enabled ? 1 : 2);
    std::uint8_t hot = enabled ? GetColor(3) : attr;
    // At -1 the blank has no column, and the text itself starts in column 0.
    if (pos >= 0) b.MoveChar(pos, ' ', attr, 1);
    b.MoveCStr(pos + 1, item.text, attr, hot);
    b.MoveChar(pos + 1 + len, ' ', attr, 1);
    pos += len + 2;
  }
  WriteLine(0, 0, Size().x, 1, b);
}

void StatusLine::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (event.what == evMouseDown) {
    const StatusItem* item = ItemAt(MakeLocal(event.mouse.where).x);
    if (item != nullptr && CommandEnabled(item->command)) {
      event = Event::Command(item->command);
    } else {
      // A click that hits no enabled item is used up, while a key without a match stays as it is
      // for other views.
      ClearEvent(event);
    }
  } else if (event.what == evKeyDown) {
    for (const auto& item : items_) {
      // A keyCode of 0 matches no key. A disabled item does not end the search, so a later one
      // with the same key can still act.
      if (item.keyCode != 0 && item.keyCode == event.keyDown.keyCode && CommandEnabled(item.command)) {
        event = Event::Command(item.command);
        return;
      }
    }
  } else if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) {
    DrawView();
  }
}

}  // namespace vk::tv
