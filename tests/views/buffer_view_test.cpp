#include "views/buffer_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buffer/data_buffer.h"
#include "platform/cp437.h"
#include "platform/hex_text.h"
#include "settings/console/programmer_settings.h"
#include "tv/desktop.h"
#include "tv/headless_driver.h"
#include "tv/keys.h"
#include "tv/program.h"
#include "types/console/program_state.h"
#include "types/type_list.h"
#include "view_fixture.h"

namespace vk {
namespace {

using test::Repeat;
using tv::Event;

// Counts bytes, not cells, and cuts longer text off. It therefore pads plain ASCII only; the UTF-8
// frame characters are added around the result.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The view fills the desktop, which starts at screen row 1.
constexpr int kScreenRow = 1;
// Last valid buffer address, matching the two banks that SetUp allocates: 2 * 0x10000 - 1.
constexpr std::int32_t kEnd = 0x1FFFF;  // two banks

class BufferViewTest : public test::ViewFixture {
 protected:
  BufferViewTest() : ViewFixture(kScreenRow) {}
  void SetUp() override {
    ResetProgramState(2);
    app.Init();
  }

  void Create(bool editing = true) {
    settings.editorActive = editing;
    view = new BufferView(tv::Rect(0, 0, 80, 23), position);
    app.GetDesktop()->Insert(view);
    if (editing) view->ShowCursor();
    app.Flush();
  }
  void Destroy() {
    app.GetDesktop()->Remove(view);
    delete view;
    view = nullptr;
  }

  // One key event per byte; the cast keeps characters above 0x7F from turning negative. In hex
  // mode two characters make one byte.
  void Type(const std::string& text) {
    for (char c : text) Key(tv::CharKey(static_cast<unsigned char>(c)));
  }

  // View row y as UTF-8.
  std::string Line(int y) const { return screen().Utf8Text(y + kScreenRow); }
  // Raw screen characters, one byte per cell, so x and n are true columns. In Line a frame
  // character takes several bytes, which would shift such offsets.
  std::string Cells(int x, int y, int n) const { return screen().Text(y + kScreenRow, x, x + n); }

  // The view goes before the position it stands on.
  ~BufferViewTest() override {
    if (view != nullptr) Destroy();
  }

  BufferPosition position;
  BufferView* view = nullptr;
};

TEST_F(BufferViewTest, FreshBufferShowsFrameHeaderAndSixteenLines) {
  settings.fileName = "ROM.BIN";
  Create(false);
  const std::string side = "│";
  EXPECT_EQ(Line(0), "┌" + Repeat("─", 78) + "┐");
  EXPECT_EQ(Line(1),
            side + Padded(" 00000   0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F    0123456789ABCDEF", 78) + side);
  EXPECT_EQ(Line(2), side + " " + Repeat("─", 74) + "   " + side);
  for (int line = 0; line < 16; ++line) {
    char address[8];
    std::snprintf(address, sizeof address, "%05X", line * 16);
    // This layout gives the columns used throughout the tests: address at 2, hex cells from 10 in
    // steps of 3, characters from 60. The byte at offset d of the window is thus at 10 + 3 * (d %
    // 16) and 60 + d % 16, on row 3 + d / 16.
    EXPECT_EQ(
        Line(3 + line),
        side + Padded(std::string(" ") + address + "   " + Repeat("FF ", 15) + "FF   " + Repeat(".", 16), 78) + side)
        << "line " << line;
  }
  EXPECT_EQ(Line(19), "├" + Repeat("─", 78) + "┤");
  EXPECT_EQ(Line(20), side + std::string(78, ' ') + side);  // no type yet: 50 blanks
  EXPECT_EQ(Line(21), side + Padded(" Datei: ROM.BIN", 78) + side);
  EXPECT_EQ(Line(22), "└" + Repeat("─", 78) + "┘");
  for (int y : {0, 5, 21}) EXPECT_EQ(screen().Attribute(40, y + kScreenRow), 0x71) << y;  // the desktop's colour
  EXPECT_FALSE(screen().cursorVisible);
}

TEST_F(BufferViewTest, FilledBufferShowsBytesAndPrintableCharactersOnly) {
  const std::vector<std::uint8_t> bytes{0x00, 0x1F, 0x20, 0x41, 0x7E, 0x7F, 0x80, 0xE1, 0x61};
  position.top = 0x10100;
  position.cursor = 0x10100;
  for (std::size_t i = 0; i < bytes.size(); ++i) WriteBufferByte(0x10100 + static_cast<std::uint32_t>(i), bytes[i]);
  WriteBufferByte(0x101FF, 0x5A);
  ChipType type;
  type.SetText(ChipType::kNameOffset, ChipType::kNameMax, "27C256");
  type.SetText(ChipType::kMakerOffset, ChipType::kMakerMax, "Muster");
  type.SetText(ChipType::kDescriptionOffset, ChipType::kDescriptionMax, "CMOS 32K");
  InsertType(1, type, settings.currentTypeIndex);
  settings.currentTypeIndex = 1;
  settings.currentType = type;
  Create(false);
  EXPECT_EQ(Cells(2, 3, 58), "10100   00 1F 20 41 7E 7F 80 E1 61 FF FF FF FF FF FF FF   ");
  // 0x7F is itself (the house glyph), 0x80 and above and below 0x20 are dots.
  EXPECT_EQ(Cells(60, 3, 16), std::string(".. A~\x7F..a.......", 16));
  EXPECT_EQ(Cells(2, 18, 5), "101F0");
  EXPECT_EQ(Cells(55, 18, 2), "5A");
  EXPECT_EQ(Cells(75, 18, 1), "Z");
  EXPECT_EQ(Cells(2, 1, 5), "10100");
  EXPECT_EQ(Cells(1, 20, 55), " 27C256      Muster      CMOS 32K        VPP: 12.5V    ");
}

// One run of keys from a given window and cursor to the expected ones. When address is set it must
// lie in the final window, since its screen cell is worked out from wantTop.
struct KeyCase {
  const char* name;
  std::int32_t top, cursor;  // before
  bool hexMode;
  std::vector<std::uint16_t> keys;
  std::int32_t wantTop, wantCursor;
  std::int32_t address = -1;  // a byte to check afterwards, with its shown hex cells
  std::uint8_t value = 0;
  const char* shown = "";
};

std::uint16_t K(char c) { return tv::CharKey(static_cast<unsigned char>(c)); }

TEST_F(BufferViewTest, KeysMoveTheCursorWithinItsLimitsAndWriteBytes) {
  using namespace tv;
  const std::int32_t lastTop = kEnd - 255;
  const std::vector<KeyCase> cases{
      {"hex 4 1", 0, 0, true, {K('4'), K('1')}, 0, 1, 0, 0x41, "41"},
      {"hex lower case", 0, 0x20, true, {K('a'), K('b')}, 0, 0x21, 0x20, 0xAB, "AB"},
      {"4 then arrow abandons", 0, 0, true, {K('4'), kbRight}, 0, 1, 0, 0xFF, "FF"},
      {"4 then G abandons", 0, 0, true, {K('4'), K('g'), K('1'), K('2')}, 0, 1, 0, 0x12, "12"},
      {"ascii a", 0, 5, false, {K('a')}, 0, 6, 5, 0x61, "61"},
      {"ascii blank", 0, 5, false, {kbSpace}, 0, 6, 5, 0x20, "20"},
      {"ascii control refused", 0, 5, false, {CtrlCode('a')}, 0, 5, 5, 0xFF, "FF"},
      {"typing at bufferEnd", lastTop, kEnd, true, {K('1'), K('2')}, lastTop, kEnd, kEnd, 0x12, "12"},
      {"ascii at bufferEnd", lastTop, kEnd, false, {K('x')}, lastTop, kEnd, kEnd, 0x78, "78"},
      {"right at offset 255 scrolls", 0, 0xFF, true, {kbRight}, 0x10, 0x100},
      {"right at bufferEnd", lastTop, kEnd, true, {kbRight}, lastTop, kEnd},
      {"left at 0", 0, 0, true, {kbLeft}, 0, 0},
      {"left off the top line scrolls", 0x100, 0x100, true, {kbLeft}, 0xF0, 0xFF},
      {"up within first 16", 0, 15, true, {kbUp}, 0, 15},
      {"up off the top scrolls", 0x100, 0x105, true, {kbUp}, 0xF0, 0xF5},
      {"down off the bottom scrolls", 0, 0xF3, true, {kbDown}, 0x10, 0x103},
      {"down in the last 16", lastTop, kEnd - 15, true, {kbDown}, lastTop, kEnd - 15},
      {"down just above", lastTop, kEnd - 16, true, {kbDown}, lastTop, kEnd},
      {"page down", 0, 0x13, true, {kbPgDn}, 0x100, 0x113},
      {"page down stops the window at the end", lastTop - 0x40, kEnd - 0x100, true, {kbPgDn}, lastTop, kEnd},
      {"page down in the last page", lastTop, lastTop, true, {kbPgDn}, lastTop, lastTop},
      {"page up near 0", 0x10, 0x100, true, {kbPgUp}, 0, 0},
      {"page up in the first page", 0, 0xFF, true, {kbPgUp}, 0, 0xFF},
      {"home", 0x1000, 0x1024, true, {kbHome}, 0, 0},
      {"end then page down", 0, 0, true, {kbEnd, kbPgDn}, lastTop, kEnd},
      {"end then up then page up", 0, 0, true, {kbEnd, kbUp, kbPgUp}, lastTop - 256, kEnd - 16 - 256},
      {"hex entry runs on over the line end",
       0,
       0xFE,
       true,
       {K('0'), K('1'), K('0'), K('2'), K('0'), K('3')},
       0x10,
       0x101,
       0x100,
       0x03,
       "03"},
  };
  for (const KeyCase& c : cases) {
    ResetProgramState(2);
    position.top = c.top;
    position.cursor = c.cursor;
    position.hexMode = c.hexMode;
    Create();
    for (std::uint16_t key : c.keys) Key(key);
    EXPECT_EQ(position.top, c.wantTop) << c.name;
    EXPECT_EQ(position.cursor, c.wantCursor) << c.name;
    EXPECT_FALSE(view->EntryPending()) << c.name;
    // What the operator sees: the window's first address, the cursor address
    // and the text cursor on the cursor byte's cell.
    char top[8], cursor[8];
    std::snprintf(top, sizeof top, "%05X", c.wantTop);
    std::snprintf(cursor, sizeof cursor, "%05X", c.wantCursor);
    EXPECT_EQ(Cells(2, 3, 5), top) << c.name;
    EXPECT_EQ(Cells(2, 1, 5), cursor) << c.name;
    const int d = c.wantCursor - c.wantTop;
    EXPECT_EQ(CursorInView(), (tv::Point{c.hexMode ? 10 + 3 * (d % 16) : 60 + d % 16, 3 + d / 16})) << c.name;
    if (c.address >= 0) {
      EXPECT_EQ(ReadBufferByte(static_cast<std::uint32_t>(c.address)), c.value) << c.name;
      const int a = c.address - c.wantTop;
      EXPECT_EQ(Cells(10 + 3 * (a % 16), 3 + a / 16, 2), c.shown) << c.name;
    }
    Destroy();
  }
}

TEST_F(BufferViewTest, FirstHexDigitIsShownButNotStored) {
  position.cursor = 0x12;
  Create();
  Type("7");
  EXPECT_TRUE(view->EntryPending());
  EXPECT_EQ(ReadBufferByte(0x12), 0xFF);
  EXPECT_EQ(Cells(16, 4, 2), "7F");
  EXPECT_EQ(CursorInView(), (tv::Point{17, 4}));
  Type("e");
  EXPECT_EQ(ReadBufferByte(0x12), 0x7E);
  EXPECT_EQ(Cells(16, 4, 2), "7E");
  EXPECT_EQ(Cells(62, 4, 1), "~");
  EXPECT_EQ(CursorInView(), (tv::Point{19, 4}));
}

TEST_F(BufferViewTest, EntryModeChangeMovesTheCursorBetweenTheCellsOfOneByte) {
  position.cursor = 0x37;
  Create();
  EXPECT_TRUE(screen().cursorVisible);
  EXPECT_EQ(CursorInView(), (tv::Point{10 + 3 * 7, 6}));
  position.hexMode = false;
  view->EntryModeChanged();
  app.Flush();
  EXPECT_EQ(CursorInView(), (tv::Point{60 + 7, 6}));
  Type("4");  // a character in ASCII mode, not a digit
  EXPECT_EQ(ReadBufferByte(0x37), '4');

  // A half-typed byte does not survive the switch: its old value shows again.
  position.hexMode = true;
  view->EntryModeChanged();
  Type("5");
  position.hexMode = false;
  view->EntryModeChanged();
  app.Flush();
  EXPECT_FALSE(view->EntryPending());
  EXPECT_EQ(Cells(10 + 3 * 8, 6, 2), "FF");
  EXPECT_EQ(CursorInView(), (tv::Point{60 + 8, 6}));
  Type("z");
  EXPECT_EQ(ReadBufferByte(0x38), 'z');
}

TEST_F(BufferViewTest, ClicksPlaceTheCursorAndChooseTheEntryMode) {
  struct Case {
    int x, y;  // view coordinates
    std::int32_t cursor;
    bool hexMode;
  };
  for (const Case& c : {
           Case{10, 3, 0x200, true}, Case{13, 4, 0x211, true},
           Case{12, 4, 0x210, true},  // the blank after a byte belongs to it
           Case{56, 18, 0x2FF, true}, Case{60, 3, 0x200, false}, Case{75, 18, 0x2FF, false}, Case{68, 10, 0x278, false},
           Case{57, 5, 0x234, true},                           // between the areas: nothing moves
           Case{76, 5, 0x234, true}, Case{4, 5, 0x234, true},  // the address column
       }) {
    position.top = 0x200;
    position.cursor = 0x234;
    position.hexMode = true;
    Create();
    Click(c.x, c.y);
    EXPECT_EQ(position.cursor, c.cursor) << c.x << "," << c.y;
    EXPECT_EQ(position.hexMode, c.hexMode) << c.x << "," << c.y;
    EXPECT_EQ(position.top, 0x200);
    const int d = c.cursor - 0x200;
    EXPECT_EQ(CursorInView(), (tv::Point{c.hexMode ? 10 + 3 * (d % 16) : 60 + d % 16, 3 + d / 16}));
    Destroy();
  }
}

TEST_F(BufferViewTest, ClicksAboveAndBelowTheLinesPage) {
  position.top = 0x200;
  position.cursor = 0x234;
  Create();
  Type("4");  // abandoned by the click
  Click(40, 0);
  EXPECT_EQ(position.top, 0x100);
  EXPECT_EQ(position.cursor, 0x134);
  EXPECT_EQ(ReadBufferByte(0x234), 0xFF);
  EXPECT_EQ(Cells(2, 3, 5), "00100");
  Click(40, 2);
  EXPECT_EQ(position.top, 0);
  Click(40, 1);  // the cursor is in the first page: nothing more
  EXPECT_EQ(position.cursor, 0x34);
  for (int y : {19, 20, 21, 22}) Click(5, y);
  EXPECT_EQ(position.top, 0x400);
  EXPECT_EQ(position.cursor, 0x434);
  EXPECT_EQ(Cells(2, 3, 5), "00400");
  EXPECT_EQ(CursorInView(), (tv::Point{10 + 3 * 4, 6}));
}

// A notch of the wheel moves the window and the cursor three lines, to the
// buffer's ends and no further; a half-typed byte is dropped.
TEST_F(BufferViewTest, TheWheelScrollsThreeLinesANotch) {
  const std::int32_t lastTop = kEnd - 255;
  const struct {
    std::int32_t top, cursor;
    int notches;
    std::int32_t wantTop, wantCursor;
  } table[] = {
      {0, 0x25, 1, 0x30, 0x55},
      {0x100, 0x105, -2, 0xA0, 0xA5},
      {0x10, 0x15, -1, 0, 0x5},                         // stops at the start
      {lastTop - 0x10, kEnd - 0x10, 1, lastTop, kEnd},  // stops at the end
      {lastTop, kEnd, 1, lastTop, kEnd},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.top);
    ResetProgramState(2);
    position.top = t.top;
    position.cursor = t.cursor;
    Create();
    Type("4");
    Wheel(30, 8, t.notches);
    EXPECT_EQ(Cells(2, 3, 5), HexAddress(static_cast<std::uint32_t>(t.wantTop)));
    EXPECT_EQ(Cells(2, 1, 5), HexAddress(static_cast<std::uint32_t>(t.wantCursor)));
    const int d = t.wantCursor - t.wantTop;
    // A half-typed byte goes with a scroll; where nothing moves it stays, the
    // text cursor on its second digit.
    const bool moved = t.wantTop != t.top;
    EXPECT_EQ(CursorInView(), (tv::Point{10 + 3 * (d % 16) + (moved ? 0 : 1), 3 + d / 16}));
    EXPECT_EQ(view->EntryPending(), !moved);
    Destroy();
  }
}

TEST_F(BufferViewTest, OutsideEditorModeNothingIsHandledAndEventsGoOn) {
  Create(false);
  Key(tv::kbPgDn);
  Type("41");
  Click(13, 4);
  EXPECT_EQ(position.top, 0);
  EXPECT_EQ(position.cursor, 0);
  EXPECT_EQ(ReadBufferByte(0), 0xFF);
  EXPECT_FALSE(screen().cursorVisible);

  settings.editorActive = true;
  view->ShowCursor();
  for (Event e :
       {Event::Key(tv::kbRight), Event::Key(tv::CharKey('4')), Event::Mouse(tv::evMouseDown, {20, 5 + kScreenRow})}) {
    const std::uint16_t what = e.what;
    view->HandleEvent(e);
    EXPECT_EQ(e.what, what);  // left for the rest of the program
  }
  EXPECT_EQ(position.cursor, 0x23);
}

TEST_F(BufferViewTest, LeavingEditorModeDropsAHalfTypedByte) {
  Create();
  Type("4");
  view->HideCursor();
  settings.editorActive = false;
  app.Flush();
  EXPECT_FALSE(view->EntryPending());
  EXPECT_EQ(Cells(10, 3, 2), "FF");
  settings.editorActive = true;
  view->ShowCursor();
  Type("1");  // a first digit again, not the second of 41
  EXPECT_EQ(ReadBufferByte(0), 0xFF);
}

// A dialog opened from the status line between the two digits (its key never
// reaches the view) redraws the view when it closes, showing the old byte.
TEST_F(BufferViewTest, RedrawDropsAHalfTypedByte) {
  Create();
  Type("4");
  view->DrawView();
  app.Flush();
  EXPECT_FALSE(view->EntryPending());
  EXPECT_EQ(Cells(10, 3, 2), "FF");
  EXPECT_EQ(CursorInView(), (tv::Point{10, 3}));
  Type("12");
  EXPECT_EQ(ReadBufferByte(0), 0x12);
  EXPECT_EQ(ReadBufferByte(1), 0xFF);
}

TEST_F(BufferViewTest, WindowComesBackAroundTheCursorAfterTheFuseMap) {
  struct Case {
    std::int32_t top, cursor, wantTop;
  };
  for (const Case& c : {
           Case{7, 0x1234, 0x1200},  // a fuse row number far above the cursor
           Case{55, 0x40, 0},        // a row number that is no line start
           Case{16, 0x40, 16},       // a window that frames the cursor stays
           Case{0, 0x1FFFF, 0x1FF00},
       }) {
    position.top = c.top;
    position.cursor = c.cursor;
    Create();
    EXPECT_EQ(position.top, c.wantTop) << c.top;
    EXPECT_EQ(position.cursor, c.cursor);
    char top[8];
    std::snprintf(top, sizeof top, "%05X", c.wantTop);
    EXPECT_EQ(Cells(2, 3, 5), top);
    const int d = c.cursor - c.wantTop;
    EXPECT_EQ(CursorInView(), (tv::Point{10 + 3 * (d % 16), 3 + d / 16}));
    Destroy();
  }
}

TEST_F(BufferViewTest, RedrawShowsAnAddressSetFromOutside) {
  Create();
  position.cursor = 0x1234;  // as the address dialog leaves them
  position.top = 0x1200;
  view->DrawView();
  app.Flush();
  EXPECT_EQ(Cells(2, 1, 5), "01234");
  EXPECT_EQ(Cells(2, 3, 5), "01200");
  EXPECT_EQ(CursorInView(), (tv::Point{10 + 3 * 4, 6}));

  // A cursor moved far without the window: the window follows by whole lines.
  position.cursor = 0x1534;
  view->DrawView();
  EXPECT_EQ(position.top, 0x1440);
  position.cursor = 0x10;
  view->DrawView();
  app.Flush();
  EXPECT_EQ(position.top, 0x10);
  EXPECT_EQ(Cells(2, 3, 5), "00010");
  EXPECT_EQ(CursorInView(), (tv::Point{10, 3}));
}

}  // namespace
}  // namespace vk
