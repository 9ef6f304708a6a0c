#include "views/buffer_view.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "buffer/data_buffer.h"
#include "platform/console_name.h"
#include "platform/cp437.h"
#include "platform/hex_text.h"
#include "settings/console/programmer_settings.h"
#include "tv/desktop.h"
#include "tv/keys.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "types/console/console_types.h"

namespace vk {

namespace {

constexpr int kWindowBytes = 256;
constexpr int kFirstLine = 3;  // view row of the first data line
constexpr int kLines = 16;
constexpr int kHexColumn = 10;
constexpr int kAsciiColumn = 60;
constexpr int kTypeRow = 20;
constexpr int kFileRow = 21;
constexpr int kLastColumn = 79;

constexpr std::uint8_t kHorizontal = 0xC4, kVertical = 0xB3;
constexpr std::uint8_t kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9;
constexpr std::uint8_t kTeeLeft = 0xC3, kTeeRight = 0xB4;

// Drawn at kHexColumn. The second group starts 50 characters in, which is column 60, kAsciiColumn;
// the text and the two column constants have to change together.
const std::string kHeader = "0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F    0123456789ABCDEF";

// 0x7F keeps its own character, matching the range 0x20 to 0x7F that HandleKey accepts in
// character mode.
std::uint8_t Shown(std::uint8_t byte) { return byte < 0x20 || byte > 0x7F ? '.' : byte; }

void Rule(tv::DrawBuffer& row, std::uint8_t left, std::uint8_t right, std::uint8_t attr) {
  row.MoveChar(0, left, attr, 1);
  row.MoveChar(1, kHorizontal, attr, kLastColumn - 1);
  row.MoveChar(kLastColumn, right, attr, 1);
}

void Sides(tv::DrawBuffer& row, std::uint8_t attr) {
  row.MoveChar(0, ' ', attr, kLastColumn + 1);
  row.MoveChar(0, kVertical, attr, 1);
  row.MoveChar(kLastColumn, kVertical, attr, 1);
}

}  // namespace

BufferView::BufferView(const tv::Rect& bounds, BufferPosition& position) : tv::View(bounds), position_(position) {
  options |= tv::ofSelectable | tv::ofFirstClick;
  const std::int32_t top = position_.top;
  const std::int32_t cursor = position_.cursor;
  if (top % 16 != 0 || top > settings.bufferEnd - (kWindowBytes - 1) || cursor < top || cursor >= top + kWindowBytes)
    position_.top = cursor & ~0xFF;
}

void BufferView::Draw() {
  // The picture shows every byte as stored, the cursor byte too: a digit
  // typed before the redraw (a dialog opened over the view, a menu, a fill)
  // is no longer on the screen, so the next digit starts a new byte.
  entryPending_ = false;
  const std::uint8_t colour = GetColor(1);
  // Every row is written whole, blanks included, so nothing of an earlier
  // picture stays.
  tv::DrawBuffer row(Size().x);
  Rule(row, kTopLeft, kTopRight, colour);
  WriteLine(0, 0, Size().x, 1, row);

  Sides(row, colour);
  row.MoveStr(kHexColumn, kHeader, colour);
  WriteLine(0, 1, Size().x, 1, row);

  Sides(row, colour);
  row.MoveChar(2, kHorizontal, colour, 74);
  WriteLine(0, 2, Size().x, 1, row);

  for (int line = 0; line < kLines; ++line) {
    Sides(row, colour);
    DrawDataLine(line, row);
    WriteLine(0, kFirstLine + line, Size().x, 1, row);
  }

  Rule(row, kTeeLeft, kTeeRight, colour);
  WriteLine(0, 19, Size().x, 1, row);

  Sides(row, colour);
  row.MoveStr(1, CurrentTypeLine(), colour);
  WriteLine(0, kTypeRow, Size().x, 1, row);

  // A long path is cut on the screen only, before the right-hand frame.
  Sides(row, colour);
  row.MoveStr(1, (" Datei: " + platform::ShownName(settings.fileName)).substr(0, kLastColumn - 1), colour);
  WriteLine(0, kFileRow, Size().x, 1, row);

  Rule(row, kBottomLeft, kBottomRight, colour);
  WriteLine(0, 22, Size().x, 1, row);

  PlaceCursor();
}

void BufferView::DrawDataLine(int line, tv::DrawBuffer& row) const {
  const std::uint8_t colour = GetColor(1);
  const auto address = static_cast<std::uint32_t>(position_.top + 16 * line);
  row.MoveStr(2, HexAddress(address), colour);
  for (int c = 0; c < 16; ++c) {
    const std::uint8_t byte = ReadBufferByte(address + static_cast<std::uint32_t>(c));
    row.MoveStr(kHexColumn + 3 * c, HexByte(byte), colour);
    row.MoveChar(kAsciiColumn + c, Shown(byte), colour, 1);
  }
}

void BufferView::PlaceCursor() {
  const std::int32_t d = position_.cursor - position_.top;
  // The keys move the cursor at most one line out of the window; scroll by
  // whole lines until it is back inside, whatever moved it.
  if (d >= kWindowBytes || d < 0) {
    const std::int32_t lines = d < 0 ? (d - 15) / 16 : (d - kWindowBytes) / 16 + 1;
    position_.top += 16 * lines;
    DrawView();
  }
  WriteStr(2, 1, HexAddress(static_cast<std::uint32_t>(position_.cursor)), GetColor(1));
  const std::int32_t offset = position_.cursor - position_.top;
  const int column = position_.hexMode ? kHexColumn + 3 * (offset % 16) : kAsciiColumn + offset % 16;
  SetCursor(column, kFirstLine + offset / 16);
}

void BufferView::RedrawCursorByte() {
  const std::int32_t d = position_.cursor - position_.top;
  const int y = kFirstLine + d / 16;
  const std::uint8_t byte = ReadBufferByte(static_cast<std::uint32_t>(position_.cursor));
  WriteStr(kHexColumn + 3 * (d % 16), y, HexByte(byte), GetColor(1));
  WriteChar(kAsciiColumn + d % 16, y, Shown(byte), GetColor(1));
}

void BufferView::AbandonEntry() {
  entryPending_ = false;
  RedrawCursorByte();
}

void BufferView::EntryModeChanged() {
  AbandonEntry();
  PlaceCursor();
}

void BufferView::SetState(std::uint16_t flags, bool enable) {
  tv::View::SetState(flags, enable);
  if ((flags & tv::sfCursorVis) && !enable && entryPending_) AbandonEntry();
}

void BufferView::PageUp() {
  if (position_.cursor <= kWindowBytes - 1) return;
  position_.cursor -= kWindowBytes;
  position_.top -= kWindowBytes;
  if (position_.top < 0) position_.top = 0;
  DrawView();
}

void BufferView::PageDown() {
  const std::int32_t lastTop = settings.bufferEnd - (kWindowBytes - 1);
  if (position_.cursor >= lastTop) return;
  position_.cursor += kWindowBytes;
  position_.top += kWindowBytes;
  if (position_.top > lastTop) position_.top = lastTop;
  DrawView();
}

void BufferView::ScrollLines(int lines) {
  const std::int32_t lastTop = std::max(settings.bufferEnd - (kWindowBytes - 1), 0);
  const std::int32_t top = std::clamp(position_.top + 16 * lines, 0, lastTop);
  if (top == position_.top) return;
  AbandonEntry();
  position_.cursor = std::clamp(position_.cursor + (top - position_.top), 0, settings.bufferEnd);
  position_.top = top;
  DrawView();
}

void BufferView::HandleEvent(tv::Event& event) {
  tv::View::HandleEvent(event);
  if (!settings.editorActive) return;
  if (event.what == tv::evKeyDown) {
    HandleKey(event.keyDown.keyCode);
  } else if (event.what == tv::evMouseDown) {
    HandleClick(MakeLocal(event.mouse.where));
  } else if (event.what == tv::evMouseWheel) {
    ScrollLines(event.mouse.wheel * tv::kWheelLines);
    ClearEvent(event);
  }
}

void BufferView::HandleKey(std::uint16_t keyCode) {
  const auto typed = static_cast<std::uint8_t>(keyCode & 0xFF);
  const int digit = HexDigitValue(static_cast<char>(typed));
  if (digit < 0) AbandonEntry();

  switch (keyCode) {
    case tv::kbRight:
      if (position_.cursor < settings.bufferEnd) ++position_.cursor;
      break;
    case tv::kbLeft:
      if (position_.cursor > 0) --position_.cursor;
      break;
    case tv::kbDown:
      if (position_.cursor < settings.bufferEnd - 15) position_.cursor += 16;
      break;
    case tv::kbUp:
      if (position_.cursor > 15) position_.cursor -= 16;
      break;
    case tv::kbPgDn: PageDown(); break;
    case tv::kbPgUp: PageUp(); break;
    case tv::kbHome:
      position_.cursor = 0;
      position_.top = 0;
      DrawView();
      break;
    case tv::kbEnd:
      position_.cursor = settings.bufferEnd;
      position_.top = settings.bufferEnd - (kWindowBytes - 1);
      DrawView();
      break;
    default: break;
  }

  if (position_.hexMode && digit >= 0) {
    const tv::Point at = Cursor();
    WriteChar(at.x, at.y, static_cast<std::uint8_t>(std::toupper(typed)), GetColor(1));
    if (!entryPending_) {
      firstDigit_ = static_cast<std::uint8_t>(digit);
      entryPending_ = true;
      SetCursor(at.x + 1, at.y);
    } else {
      entryPending_ = false;
      const auto value = static_cast<std::uint8_t>(firstDigit_ << 4 | digit);
      WriteBufferByte(static_cast<std::uint32_t>(position_.cursor), value);
      RedrawCursorByte();
      if (position_.cursor < settings.bufferEnd) ++position_.cursor;
    }
  } else if (!position_.hexMode && typed >= 0x20 && typed <= 0x7F) {
    WriteBufferByte(static_cast<std::uint32_t>(position_.cursor), typed);
    RedrawCursorByte();
    if (position_.cursor < settings.bufferEnd) ++position_.cursor;
  }

  if (!entryPending_) PlaceCursor();
}

void BufferView::HandleClick(tv::Point where) {
  AbandonEntry();
  if (where.y <= 2) {
    PageUp();
    return;
  }
  if (where.y >= 19) {
    PageDown();
    return;
  }
  const std::int32_t lineStart = position_.top + 16 * (where.y - kFirstLine);
  if (where.x >= kHexColumn && where.x <= 56) {
    position_.cursor = lineStart + (where.x - kHexColumn) / 3;
    position_.hexMode = true;
  } else if (where.x >= kAsciiColumn && where.x <= 75) {
    position_.cursor = lineStart + (where.x - kAsciiColumn);
    position_.hexMode = false;
  } else {
    return;
  }
  PlaceCursor();
}

BufferView* CurrentBufferView() {
  tv::Program* program = tv::Program::Current();
  if (program == nullptr || program->GetDesktop() == nullptr) return nullptr;
  for (tv::View* view : program->GetDesktop()->Children())
    if (auto* buffer = dynamic_cast<BufferView*>(view)) return buffer;
  return nullptr;
}

void RedrawBufferView() {
  if (BufferView* buffer = CurrentBufferView()) buffer->DrawView();
}

}  // namespace vk
