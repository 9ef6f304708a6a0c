/*
 * Edits one line of text that may be longer than its view. The state is the text, a cursor
 * position from 0 to its length, a half-open selection from selStart_ to selEnd_, and firstPos_,
 * the first byte shown. Keys and mouse change the first three, then AdjustFirst scrolls to the
 * cursor and DrawView repaints; a new path that moves the cursor needs the same order. GetData and
 * SetData exchange the text with a length-prefixed record.
 */
#include "tv/input_line.h"

#include <algorithm>
#include <cstring>

#include "tv/keys.h"

namespace vk::tv {

namespace {
constexpr std::uint8_t kInputLinePalette[] = {19, 19, 20, 21};
constexpr std::uint8_t kLeftArrow = 0x11, kRightArrow = 0x10;
}  // namespace

// A negative limit becomes 0, so the later casts of maxLen_ to an unsigned size cannot wrap.
// Column 0 is kept for the left arrow, hence the cursor at 1.
InputLine::InputLine(const Rect& bounds, int maxLen) : View(bounds), maxLen_(std::max(0, maxLen)) {
  options |= ofSelectable | ofFirstClick;
  state |= sfCursorVis;
  SetCursor(1, 0);
}

Palette InputLine::GetPalette() const { return Palette(kInputLinePalette); }

void InputLine::SetText(const std::string& text) {
  text_ = text;
  curPos_ = static_cast<int>(text_.size());
  selStart_ = selEnd_ = 0;
  AdjustFirst();
  DrawView();
}

void InputLine::SelectAll(bool enable) {
  selStart_ = 0;
  selEnd_ = enable ? static_cast<int>(text_.size()) : 0;
  curPos_ = selEnd_;
  // Scrolls afresh from the cursor instead of keeping the old offset. Disabling puts the cursor
  // and view back at the start.
  firstPos_ = std::max(0, curPos_ - Visible() + 1);
  AdjustFirst();
  DrawView();
}

// Scrolls only as far as the cursor requires. With 10 visible cells, firstPos_ 0 and curPos_ 12,
// firstPos_ becomes 3 and the cursor lands in column 10.
void InputLine::AdjustFirst() {
  int vis = Visible();
  if (vis <= 0) {
    firstPos_ = curPos_;
  } else {
    if (curPos_ < firstPos_) firstPos_ = curPos_;
    if (curPos_ >= firstPos_ + vis) firstPos_ = curPos_ - vis + 1;
  }
  firstPos_ = std::max(0, std::min(firstPos_, static_cast<int>(text_.size())));
  SetCursor(curPos_ - firstPos_ + 1, 0);
}

std::size_t InputLine::DataSize() const { return static_cast<std::size_t>(maxLen_ + LengthBytes()); }

// The length is stored low byte first: 300 in two bytes is 0x2C, 0x01. Record bytes after the text
// are left as they were.
void InputLine::GetData(void* record) {
  auto* p = static_cast<std::uint8_t*>(record);
  std::size_t n = std::min(text_.size(), static_cast<std::size_t>(maxLen_));
  p[0] = static_cast<std::uint8_t>(n);
  if (LengthBytes() == 2) p[1] = static_cast<std::uint8_t>(n >> 8);
  std::memcpy(p + LengthBytes(), text_.data(), n);
}

void InputLine::SetData(const void* record) {
  auto* p = static_cast<const std::uint8_t*>(record);
  std::size_t n = p[0];
  if (LengthBytes() == 2) n |= static_cast<std::size_t>(p[1]) << 8;
  // A stored length above maxLen_ is cut, so the copy stays within the DataSize bytes of the
  // record.
  n = std::min(n, static_cast<std::size_t>(maxLen_));
  text_.assign(reinterpret_cast<const char*>(p + LengthBytes()), n);
  SelectAll(true);
}

void InputLine::Draw() {
  int w = Size().x;
  std::uint8_t attr = GetColor((state & sfFocused) ? 2 : 1);
  DrawBuffer b(w);
  b.MoveChar(0, ' ', attr, w);
  int vis = Visible();
  b.MoveStr(1, text_.substr(std::min(text_.size(), static_cast<std::size_t>(firstPos_)), vis), attr);
  if (state & sfFocused) {
    // Turns text positions into view positions, clipped to the visible part. With firstPos_ 3, a
    // selection of 5 to 8 gives 2 to 5, which colours columns 3 to 5.
    int from = std::max(selStart_, firstPos_) - firstPos_;
    int to = std::min(selEnd_, firstPos_ + vis) - firstPos_;
    for (int i = from; i < to; ++i) b.PutAttribute(i + 1, GetColor(3));
  }
  if (firstPos_ > 0) b.MoveChar(0, kLeftArrow, GetColor(4), 1);
  if (static_cast<int>(text_.size()) - firstPos_ > vis) b.MoveChar(w - 1, kRightArrow, GetColor(4), 1);
  WriteLine(0, 0, w, Size().y, b);
}

// Neither scrolls fully nor redraws; HandleEvent does both after its switch.
void InputLine::DeleteSelection() {
  if (!HasSelection()) return;
  text_.erase(selStart_, selEnd_ - selStart_);
  curPos_ = selStart_;
  selStart_ = selEnd_ = 0;
  // A long text scrolled to its end may now be short: show it from its start again.
  firstPos_ = std::min(firstPos_, curPos_);
}

int InputLine::PosFromMouse(Point global) const {
  int x = MakeLocal(global).x;
  // Over the left arrow's column this gives firstPos_ - 1, so dragging there scrolls the text back
  // one position at a time.
  int p = firstPos_ + x - 1;
  return std::max(0, std::min(p, static_cast<int>(text_.size())));
}

void InputLine::SetState(std::uint16_t flags, bool enable) {
  View::SetState(flags, enable);
  if (flags & sfSelected) SelectAll(enable);
  if (flags & (sfFocused | sfActive)) DrawView();
}

void InputLine::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (!(state & sfFocused)) return;
  if (event.what == evMouseDown) {
    if (event.mouse.doubleClick) {
      SelectAll(true);
      ClearEvent(event);
      return;
    }
    // The anchor stays fixed while the cursor follows the mouse, so min and max order the
    // selection either way: from anchor 6, dragging to 2 selects 2 to 6, and to 9 selects 6 to 9.
    int anchor = PosFromMouse(event.mouse.where);
    curPos_ = anchor;
    selStart_ = selEnd_ = 0;
    AdjustFirst();
    DrawView();
    Event e = event;
    while (MouseEvent(e, evMouseMove | evMouseAuto)) {
      curPos_ = PosFromMouse(e.mouse.where);
      selStart_ = std::min(anchor, curPos_);
      selEnd_ = std::max(anchor, curPos_);
      AdjustFirst();
      DrawView();
    }
    ClearEvent(event);
    return;
  }
  if (event.what != evKeyDown) return;
  std::uint16_t key = event.keyDown.keyCode;
  int len = static_cast<int>(text_.size());
  bool overwrite = (state & sfCursorIns) != 0;
  switch (key) {
    case kbLeft:
      if (curPos_ > 0) --curPos_;
      selStart_ = selEnd_ = 0;
      break;
    case kbRight:
      if (curPos_ < len) ++curPos_;
      selStart_ = selEnd_ = 0;
      break;
    case kbHome:
      curPos_ = 0;
      selStart_ = selEnd_ = 0;
      break;
    case kbEnd:
      curPos_ = len;
      selStart_ = selEnd_ = 0;
      break;
    case kbBack:
      if (HasSelection()) {
        DeleteSelection();
      } else if (curPos_ > 0) {
        text_.erase(curPos_ - 1, 1);
        --curPos_;
      }
      break;
    case kbDel:
      if (HasSelection())
        DeleteSelection();
      else if (curPos_ < len)
        text_.erase(curPos_, 1);
      break;
    case kbIns: SetState(sfCursorIns, !overwrite); break;
    default: {
      if (key == CtrlCode('Y')) {
        text_.clear();
        curPos_ = 0;
        selStart_ = selEnd_ = 0;
        break;
      }
      std::uint8_t ch = event.CharCode();
      // Returning without ClearEvent leaves the key for other views, such as Down for a History
      // button.
      if (ch < 0x20) return;  // not ours: Enter, Esc, Tab, Alt keys, function keys
      // Deleting first makes room, so a full line still accepts a character typed over a
      // selection. The size is read again below because len may now be out of date.
      DeleteSelection();
      if (overwrite && curPos_ < static_cast<int>(text_.size())) {
        text_[curPos_] = static_cast<char>(ch);
        ++curPos_;
      } else if (static_cast<int>(text_.size()) < maxLen_) {
        text_.insert(text_.begin() + curPos_, static_cast<char>(ch));
        ++curPos_;
      }
      break;
    }
  }
  AdjustFirst();
  DrawView();
  ClearEvent(event);
}

}  // namespace vk::tv
