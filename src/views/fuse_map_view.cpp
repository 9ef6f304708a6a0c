#include "views/fuse_map_view.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "buffer/fuse_map.h"
#include "platform/cp437.h"
#include "settings/console/programmer_settings.h"
#include "tv/draw_buffer.h"
#include "tv/keys.h"
#include "tv/scroll_bar.h"
#include "types/console/console_types.h"

namespace vk {

namespace {

constexpr int kWindowRows = 16;
constexpr int kLastTop = 55;   // the window then shows rows 55..70
constexpr int kFirstLine = 3;  // view row of the window's first fuse row
constexpr int kTypeLineRow = 20;
constexpr int kTermRows = 64;
constexpr int kUesRowLow = 65, kUesRowHigh = 66;

struct FuseRow {
  int firstFuse;
  int count;
  const char* label;  // nullptr on product-term rows
};

// Configuration rows 64..70: first fuse relative to the config base B.
constexpr std::array<FuseRow, 7> kConfigRows{{
    {0, 8, "XOR"},
    {8, 32, "UES  0-31"},
    {40, 32, "UES 32-63"},
    {72, 8, "AC1"},
    {80, 32, "TDIS  0-31"},
    {112, 32, "TDIS 32-63"},
    {144, 2, "SYN,AC0"},
}};

// Takes rows 0 to 70. With 32 columns, product-term row 3 starts at fuse 96; row 65 starts 8 fuses
// behind the config base, whatever the column count.
FuseRow RowOf(int row) {
  const int columns = GalColumns(settings.galKind);
  if (row < kTermRows) return {row * columns, columns, nullptr};
  FuseRow config = kConfigRows[static_cast<std::size_t>(row - kTermRows)];
  config.firstFuse += GalConfigBase(settings.galKind);
  return config;
}

// Offset of fuse position c from column 12: groups of four, two columns apart.
int CellOffset(int c) { return c % 4 + 6 * (c / 4); }
// Fuse 5 is the second of group 1: offset 1 + 6 = 7, column 19.
int CellColumn(int c) { return 12 + CellOffset(c); }

// 0xC5 is the cross the grid is made of, so a nonzero entry looks like a plain crossing and a zero
// entry stands out as a block.
std::uint8_t CellChar(int fuse) { return fuseMap[static_cast<std::size_t>(fuse)] == 0 ? 0xFE : 0xC5; }

const std::string& GridText() {
  static const std::string grid = [] {
    std::string text;
    for (int group = 0; group < 10; ++group) text += platform::Cp437("──┼┼┼┼");
    return text + platform::Cp437("─");
  }();
  return grid;
}

const std::string kHeaderTens = " TERM                    11  1111  1111  2222  2222  2233  3333  3333";
const std::string kHeaderUnits = "           0123  4567  8901  2345  6789  0123  4567  8901  2345  6789";

}  // namespace

FuseMapView::FuseMapView(const tv::Rect& bounds) : tv::View(bounds) {
  options |= tv::ofSelectable | tv::ofFirstClick;
  if (settings.editorActive) ShowCursor();
}

void FuseMapView::Draw() {
  const std::uint8_t colour = GetColor(1);
  tv::DrawBuffer blank(Size().x);
  blank.MoveChar(0, ' ', colour, Size().x);
  WriteLine(0, 0, Size().x, Size().y, blank);
  const std::size_t headerWidth = GalColumns(settings.galKind) == 32 ? 58 : 69;
  WriteStr(1, 1, kHeaderTens.substr(0, headerWidth), colour);
  WriteStr(1, 2, kHeaderUnits.substr(0, headerWidth), colour);
  for (int line = 0; line < kWindowRows; ++line) DrawFuseRow(line);
  DrawTypeLine();
  PlaceCursor();
}

void FuseMapView::DrawFuseRow(int line) {
  const std::uint8_t colour = GetColor(1);
  const int row = topRow_ + line;
  const int y = kFirstLine + line;
  const FuseRow fuses = RowOf(row);
  const int last = fuses.count - 1;
  WriteStr(10, y, GridText().substr(0, static_cast<std::size_t>(CellOffset(last) + 1)), colour);
  char number[8];
  std::snprintf(number, sizeof number, "%4d", row);
  WriteStr(2, y, number, colour);
  for (int c = 0; c <= last; ++c) WriteChar(CellColumn(c), y, CellChar(fuses.firstFuse + c), colour);
  if (fuses.label != nullptr) WriteStr(15 + CellOffset(last), y, fuses.label, colour);
}

void FuseMapView::DrawTypeLine() {
  const std::uint8_t colour = GetColor(1);
  const int width = Size().x - 10;
  tv::DrawBuffer line(width);
  line.MoveChar(0, ' ', colour, width);
  line.MoveStr(0, CurrentTypeLine(), colour);
  WriteLine(10, kTypeLineRow, width, 1, line);
}

void FuseMapView::PlaceCursor() {
  const FuseRow fuses = RowOf(topRow_ + cursorRow_);
  if (cursorCol_ > fuses.count - 1) cursorCol_ = static_cast<std::int16_t>(fuses.count - 1);
  SetCursor(CellColumn(cursorCol_), kFirstLine + cursorRow_);
}

void FuseMapView::UpdateCell(bool invert) {
  const int fuse = RowOf(topRow_ + cursorRow_).firstFuse + cursorCol_;
  auto& entry = fuseMap[static_cast<std::size_t>(fuse)];
  if (invert) entry = entry == 0 ? 1 : 0;
  WriteChar(CellColumn(cursorCol_), kFirstLine + cursorRow_, CellChar(fuse), GetColor(1));
}

void FuseMapView::UesChanged() {
  const int row = topRow_ + cursorRow_;
  if (row != kUesRowLow && row != kUesRowHigh) return;
  MakeUesText(settings.galKind);
  DrawTypeLine();
}

void FuseMapView::PageUp() {
  topRow_ -= kWindowRows;
  if (topRow_ < 0) topRow_ = 0;
  DrawView();
}

void FuseMapView::PageDown() {
  topRow_ += kWindowRows;
  if (topRow_ > kLastTop) topRow_ = kLastTop;
  DrawView();
}

void FuseMapView::ScrollRows(int rows) {
  const int top = std::clamp(topRow_ + rows, 0, kLastTop);
  if (top == topRow_) return;
  topRow_ = top;
  DrawView();
}

void FuseMapView::HandleEvent(tv::Event& event) {
  tv::View::HandleEvent(event);
  if (!settings.editorActive) return;
  if (event.what == tv::evKeyDown) {
    HandleKey(event.keyDown.keyCode);
  } else if (event.what == tv::evMouseDown) {
    HandleClick(MakeLocal(event.mouse.where));
  } else if (event.what == tv::evMouseWheel) {
    ScrollRows(event.mouse.wheel * tv::kWheelLines);
    ClearEvent(event);
  }
}

void FuseMapView::HandleKey(std::uint16_t keyCode) {
  const int lastColumn = GalColumns(settings.galKind) - 1;
  switch (keyCode) {
    case tv::kbRight:
      if (cursorCol_ < lastColumn) ++cursorCol_;
      break;
    case tv::kbLeft:
      if (cursorCol_ > 0) --cursorCol_;
      break;
    case tv::kbDown:
      if (cursorRow_ < kWindowRows - 1) ++cursorRow_;
      break;
    case tv::kbUp:
      if (cursorRow_ > 0) --cursorRow_;
      break;
    case tv::kbPgDn: PageDown(); break;
    case tv::kbPgUp: PageUp(); break;
    case tv::kbHome:
      cursorCol_ = 0;
      cursorRow_ = 0;
      break;
    case tv::kbEnd:
      cursorCol_ = static_cast<std::int16_t>(lastColumn);
      cursorRow_ = kWindowRows - 1;
      break;
    default:
      if ((keyCode & 0xFF) == ' ') {
        UpdateCell(true);
        UesChanged();
      }
      break;
  }
  // Also pulls the column back onto a short configuration row.
  PlaceCursor();
}

void FuseMapView::HandleClick(tv::Point where) {
  if (where.y <= 1) {
    PageUp();
    return;
  }
  if (where.y >= 19 && where.y <= 20) {
    PageDown();
    return;
  }
  if (where.x < 12 || where.x > 73 || where.y < kFirstLine || where.y >= kFirstLine + kWindowRows) return;
  const int x = where.x - 12;
  int k = x % 6;
  bool invert = true;
  if (k > 3) {  // the gap after a group: its last fuse, not inverted
    k = 3;
    invert = false;
  }
  cursorCol_ = static_cast<std::int16_t>(4 * (x / 6) + k);
  cursorRow_ = static_cast<std::int16_t>(where.y - kFirstLine);
  const int last = RowOf(topRow_ + cursorRow_).count - 1;
  if (cursorCol_ > last) {
    cursorCol_ = static_cast<std::int16_t>(last);
    invert = false;
  }
  UpdateCell(invert);
  if (invert) UesChanged();
  PlaceCursor();
}

}  // namespace vk
