#include "views/fuse_map_view.h"

#include <gtest/gtest.h>

#include <string>

#include "buffer/fuse_map.h"
#include "card/card_ports.h"
#include "eprom/console/start_commands.h"
#include "gal/console/gal_operation_dialog.h"
#include "platform/cp437.h"
#include "settings/console/programmer_settings.h"
#include "sim/virtual_card_model.h"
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

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The view lies at desktop row 1, the desktop at screen row 1.
constexpr int kScreenRow = 2;

class FuseMapViewTest : public test::ViewFixture {
 protected:
  FuseMapViewTest() : ViewFixture(kScreenRow) {}
  void SetUp() override {
    ResetProgramState(1);
    ChipType type;
    type.SetText(ChipType::kNameOffset, ChipType::kNameMax, "GAL16V8");
    type.SetText(ChipType::kMakerOffset, ChipType::kMakerMax, "Muster");
    type.SetText(ChipType::kDescriptionOffset, ChipType::kDescriptionMax, "Logik");
    InsertType(1, type, settings.currentTypeIndex);
    settings.galMode = true;
    settings.currentTypeIndex = 1;
    settings.currentType = type;
    app.Init();
  }

  void Create(int galKind, bool editing = true) {
    settings.galKind = static_cast<std::uint16_t>(galKind);
    settings.editorActive = editing;
    view = new FuseMapView(tv::Rect(0, 1, 80, 22));
    app.GetDesktop()->Insert(view);
    if (editing) view->ShowCursor();
    app.Flush();
  }

  // View row y as UTF-8 without trailing blanks.
  std::string Line(int y) const { return TrimRight(screen().Utf8Text(y + kScreenRow)); }
  std::uint8_t CellAt(int x, int y) const { return screen().Char(x, y + kScreenRow); }
  // The number of the fuse row shown first, as its line begins.
  int TopRow() const { return std::stoi(Line(3).substr(0, 6)); }

  FuseMapView* view = nullptr;
};

TEST_F(FuseMapViewTest, HeaderAndTermRowsFollowTheArrayWidth) {
  const std::string tens = " TERM                    11  1111  1111  2222  2222  2233  3333  3333";
  const std::string units = "           0123  4567  8901  2345  6789  0123  4567  8901  2345  6789";
  for (const auto& [kind, width, groups] : {std::tuple{1, 58, 8}, {3, 69, 10}}) {
    ClearFuseMap();
    fuseMap[1] = 1;  // term 0, column 1
    Create(kind);
    EXPECT_EQ(Line(1), TrimRight(" " + tens.substr(0, width)));
    EXPECT_EQ(Line(2), TrimRight(" " + units.substr(0, width)));
    EXPECT_EQ(Line(3), "     0    ──■┼■■" + Repeat("──■■■■", groups - 1)) << "kind " << kind;
    EXPECT_EQ(Line(18), "    15    ──■■■■" + Repeat("──■■■■", groups - 1));
    EXPECT_EQ(screen().Attribute(12, 3 + kScreenRow), 0x71);  // the desktop's first colour
    app.GetDesktop()->Remove(view);
    delete view;
  }
}

TEST_F(FuseMapViewTest, ConfigurationRowsShowTheirCellsAndLabels) {
  Create(0);
  Key(tv::kbPgDn, 4);
  EXPECT_EQ(Line(3), "    55    ──■■■■" + Repeat("──■■■■", 7));
  EXPECT_EQ(Line(3 + 9), "    64    ──■■■■──■■■■  XOR");
  EXPECT_EQ(Line(3 + 10), "    65    ──■■■■" + Repeat("──■■■■", 7) + "  UES  0-31");
  EXPECT_EQ(Line(3 + 11), "    66    ──■■■■" + Repeat("──■■■■", 7) + "  UES 32-63");
  EXPECT_EQ(Line(3 + 12), "    67    ──■■■■──■■■■  AC1");
  EXPECT_EQ(Line(3 + 13), "    68    ──■■■■" + Repeat("──■■■■", 7) + "  TDIS  0-31");
  EXPECT_EQ(Line(3 + 14), "    69    ──■■■■" + Repeat("──■■■■", 7) + "  TDIS 32-63");
  EXPECT_EQ(Line(3 + 15), "    70    ──■■  SYN,AC0");
  // The row's first fuse is SYN (B + 144), the second AC0.
  fuseMap[2048 + 145] = 1;
  view->DrawView();
  EXPECT_EQ(Line(3 + 15), "    70    ──■┼  SYN,AC0");
  EXPECT_EQ(screen().Text(3 + 15 + kScreenRow).find("SYN,AC0"), 16u);  // CP437: one byte a cell
}

TEST_F(FuseMapViewTest, TypeLineEndsWithTheUesText) {
  uesText = "AB";
  Create(0);
  EXPECT_EQ(Line(20), "           GAL16V8     Muster      Logik          UES: AB");
}

TEST_F(FuseMapViewTest, PagingStopsAt55AndGoesBackInSteps) {
  Create(0);
  std::vector<int> tops;
  for (int i = 0; i < 5; ++i) {
    Key(tv::kbPgDn);
    tops.push_back(TopRow());
  }
  for (int i = 0; i < 5; ++i) {
    Key(tv::kbPgUp);
    tops.push_back(TopRow());
  }
  EXPECT_EQ(tops, (std::vector<int>{16, 32, 48, 55, 55, 39, 23, 7, 0, 0}));
  Click(40, 20);  // below the fuse rows: pages down
  EXPECT_EQ(Line(3).substr(0, 6), "    16");
  Click(40, 0);  // above them: pages up
  EXPECT_EQ(Line(3).substr(0, 6), "     0");
}

// A notch of the wheel moves the window three rows, up to rows 55..70 and
// back to 0; the cursor keeps its line.
TEST_F(FuseMapViewTest, TheWheelScrollsThreeRowsANotch) {
  Create(0);
  Key(tv::kbDown, 2);
  std::vector<int> tops;
  for (int notches : {1, 2, 20, -1, -30}) {
    Wheel(40, 8, notches);
    tops.push_back(TopRow());
    EXPECT_EQ(CursorInView().y, 5) << notches;
  }
  EXPECT_EQ(tops, (std::vector<int>{3, 9, 55, 52, 0}));
}

TEST_F(FuseMapViewTest, ColumnIsPulledBackOntoShortRows) {
  Create(2);
  Key(tv::kbPgDn, 4);  // rows 55..70; row 65 on line 10
  Key(tv::kbDown, 10);
  Key(tv::kbRight, 20);
  EXPECT_EQ(CursorInView(), (tv::Point{42, 13}));  // column 20, the first of its group
  Key(tv::kbUp);                                   // onto XOR (8 fuses)
  EXPECT_EQ(CursorInView(), (tv::Point{21, 12}));  // column 7

  Key(tv::kbDown, 5);  // row 69, TDIS 32-63
  Key(tv::kbRight, 30);
  EXPECT_EQ(CursorInView(), (tv::Point{57, 17}));  // column 31, the row's last position
  Key(tv::kbDown);                                 // onto SYN,AC0
  EXPECT_EQ(CursorInView(), (tv::Point{13, 18}));  // column 1

  Key(tv::kbHome);
  EXPECT_EQ(CursorInView(), (tv::Point{12, 3}));
  Key(tv::kbEnd);                                  // W - 1 on line 15, which is row 70 here
  EXPECT_EQ(CursorInView(), (tv::Point{13, 18}));  // pulled back to column 1
  Key(tv::kbPgUp);                                 // rows 39..54: line 15 is a term row, the column stays
  EXPECT_EQ(CursorInView(), (tv::Point{13, 18}));
  Key(tv::kbRight, 50);
  EXPECT_EQ(CursorInView(), (tv::Point{69, 18}));  // column 39
  Key(tv::kbLeft, 4);
  EXPECT_EQ(CursorInView(), (tv::Point{12 + 48 + 3, 18}));  // column 35, the last of its group
  Key(tv::kbLeft, 40);
  EXPECT_EQ(CursorInView(), (tv::Point{12, 18}));
}

// A JEDEC file of a 16V8 loaded while the cursor stood on column 39 of a 20V8.
TEST_F(FuseMapViewTest, ANarrowerKindPullsTheColumnBackOnTermRowsToo) {
  Create(2);
  Key(tv::kbEnd);
  settings.galKind = 0;
  view->DrawView();
  Key(tv::kbSpace);
  EXPECT_EQ(CursorInView(), (tv::Point{57, 18}));  // column 31 of line 15
  EXPECT_EQ(fuseMap[15 * 32 + 31], 1);
  EXPECT_EQ(std::count(fuseMap.begin(), fuseMap.end(), 1), 1);
}

TEST_F(FuseMapViewTest, SpaceInvertsTheCursorFuse) {
  Create(0);
  Key(tv::kbDown, 2);
  Key(tv::kbRight, 7);
  Key(tv::kbSpace);
  EXPECT_EQ(fuseMap[2 * 32 + 7], 1);
  EXPECT_EQ(CellAt(12 + 3 + 6, 5), 0xC5);
  Key(tv::kbSpace);
  EXPECT_EQ(fuseMap[2 * 32 + 7], 0);
  EXPECT_EQ(CellAt(12 + 3 + 6, 5), 0xFE);
}

TEST_F(FuseMapViewTest, UesChangesRewriteTheTypeLineAtOnce) {
  Create(0);
  Key(tv::kbPgDn, 4);
  Key(tv::kbDown, 10);  // row 65, UES 0-31: the first UES byte
  // 0x41 = 0100 0001: fuses 1 and 7 of the byte, by key and by click.
  Key(tv::kbRight);
  Key(tv::kbSpace);
  Click(12 + 3 + 6, 3 + 10);  // position 7
  EXPECT_EQ(uesText[0], 'A');
  EXPECT_NE(Line(20).find("UES: A"), std::string::npos) << Line(20);
  Click(12 + 3 + 6, 3 + 10);
  EXPECT_EQ(uesText[0], '@');
  EXPECT_NE(Line(20).find("UES: @"), std::string::npos) << Line(20);
}

TEST_F(FuseMapViewTest, ClicksInvertExceptInGapsAndPastTheRow) {
  struct Case {
    int x, y;       // view coordinates
    int col, line;  // cursor afterwards
    int fuse;       // inverted fuse, -1 none
  };
  for (const Case& c : {
           Case{12 + 6 + 2, 4, 6, 1, 1 * 32 + 6}, Case{16, 4, 3, 1, -1},  // the gap after the first group
           Case{17, 6, 3, 3, -1}, Case{60, 7, 31, 4, -1},                 // right of the last cell of a 32-column row
           Case{73, 7, 31, 4, -1}, Case{57, 18, 31, 15, 15 * 32 + 31},    // the last visible row: inverts, no paging
       }) {
    ClearFuseMap();
    Create(0);
    Click(c.x, c.y);
    SCOPED_TRACE("click " + std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(TopRow(), 0);
    EXPECT_EQ(std::count(fuseMap.begin(), fuseMap.end(), 1), c.fuse < 0 ? 0 : 1);
    if (c.fuse >= 0) {
      EXPECT_EQ(fuseMap[static_cast<std::size_t>(c.fuse)], 1);
    }
    EXPECT_EQ(CursorInView(), (tv::Point{12 + c.col % 4 + 6 * (c.col / 4), 3 + c.line}));
    app.GetDesktop()->Remove(view);
    delete view;
  }
}

TEST_F(FuseMapViewTest, ClicksOutsideTheCellsChangeNothing) {
  Create(0);
  Key(tv::kbRight, 5);
  for (const auto& [x, y] : {std::pair{11, 5}, {74, 5}, {20, 2}, {5, 10}}) Click(x, y);
  EXPECT_EQ(CursorInView(), (tv::Point{19, 3}));  // column 5 of line 0
  EXPECT_EQ(std::count(fuseMap.begin(), fuseMap.end(), 1), 0);
}

// Each fuse-map view keeps its own first row and cursor (the buffer view
// keeps its addresses apart): a redraw leaves them, and a view made later
// starts at row 0 on the first fuse again.
TEST_F(FuseMapViewTest, EachViewKeepsItsOwnRowAndANewOneStartsAtRowZero) {
  Create(0);
  EXPECT_EQ(TopRow(), 0);
  Key(tv::kbPgDn);
  Key(tv::kbDown);
  view->DrawView();
  app.Flush();
  EXPECT_EQ(TopRow(), 16);
  Key(tv::kbSpace);
  EXPECT_EQ(fuseMap[17 * 32], 1);
  app.GetDesktop()->Remove(view);
  delete view;
  Create(0);
  EXPECT_EQ(TopRow(), 0);
  Key(tv::kbSpace);
  EXPECT_EQ(fuseMap[0], 1);
}

TEST_F(FuseMapViewTest, GalReadRedrawsTheGridAndTheTypeLineUnderTheDialog) {
  platform::VirtualClock clock;
  platform::UseClock(&clock);
  sim::VirtualCard card(sim::CardConfig::For(sim::AdapterKind::Gal));  // an erased GAL16V8
  const std::string ues = "GAL-TEST";
  for (int i = 0; i < 64; ++i) card.Gal()->SetBit(32, i, (static_cast<unsigned char>(ues[i / 8]) >> (7 - i % 8)) & 1);
  card.Gal()->SetBit(0, 1, 0);  // term 1 of column 0
  SetPortAddresses(0x280);
  AttachCardBus(&card);
  Create(0, false);
  EXPECT_EQ(Line(3), "     0    ──■■■■" + Repeat("──■■■■", 7));

  driver.Key(tv::kbEnter);
  driver.Then([&] {
    EXPECT_EQ(Line(3), "     0    ──┼┼┼┼" + Repeat("──┼┼┼┼", 7));
    EXPECT_EQ(Line(4), "     1    ──■┼┼┼" + Repeat("──┼┼┼┼", 7));
    EXPECT_NE(Line(20).find("UES: GAL-TEST"), std::string::npos) << Line(20);
  });
  driver.Key(tv::kbEsc);
  RunGalOperationDialog(cmStartRead);
  AttachCardBus(nullptr);
  platform::UseClock(nullptr);
}

TEST_F(FuseMapViewTest, OutsideEditorModeKeysAndClicksAreIgnoredAndNoCursorShows) {
  Create(0, false);
  EXPECT_EQ(TopRow(), 0);
  Key(tv::kbPgDn);
  Key(tv::kbSpace);
  Click(12, 3);
  EXPECT_EQ(TopRow(), 0);
  EXPECT_EQ(std::count(fuseMap.begin(), fuseMap.end(), 1), 0);
  EXPECT_FALSE(screen().cursorVisible);

  settings.editorActive = true;
  view->ShowCursor();
  app.Flush();
  EXPECT_TRUE(screen().cursorVisible);
  EXPECT_EQ(CursorInView(), (tv::Point{12, 3}));
  Event e = Event::Key(tv::kbRight);
  view->HandleEvent(e);
  EXPECT_EQ(e.what, tv::evKeyDown);  // left for the rest of the program
  view->HideCursor();
  app.Flush();
  EXPECT_FALSE(screen().cursorVisible);
}

}  // namespace
}  // namespace vk
