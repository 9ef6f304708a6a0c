/*
 * Draws the menu bar and runs the open menu as a loop of its own. HandleEvent decides whether an
 * event starts the menu or issues a command directly; RunMenu then reads events itself until
 * something is chosen or the menu is closed, and returns the command, or 0. Issue puts that
 * command into the queue only after the box is gone. The highlighted item and the open box are
 * shared by the loop, the drawing and the helpers, and outside the loop they are -1 and null.
 */
#include "tv/menu_bar.h"

#include <cctype>

#include "tv/keys.h"
#include "tv/program.h"

namespace vk::tv {

namespace {
constexpr std::uint8_t kMenuPalette[] = {2, 3, 4, 5, 6, 7};
}  // namespace

MenuBar::MenuBar(const Rect& bounds, Menu menu) : View(bounds), menu_(std::move(menu)) { options |= ofPreProcess; }

MenuBar::~MenuBar() { CloseBox(); }

Palette MenuBar::GetPalette() const { return Palette(kMenuPalette); }

// Each segment is the name without its marks plus a blank on both sides: after "~D~atei" (5 + 2
// cells) the second item starts at column 8. ItemAt uses the same widths and must stay in step.
int MenuBar::ItemColumn(int index) const {
  int x = 1;
  for (int i = 0; i < index; ++i) x += static_cast<int>(StripHotKey(menu_.items[i].name).size()) + 2;
  return x;
}

int MenuBar::ItemAt(int x) const {
  int pos = 1;
  for (std::size_t i = 0; i < menu_.items.size(); ++i) {
    int w = static_cast<int>(StripHotKey(menu_.items[i].name).size()) + 2;
    if (x >= pos && x < pos + w) return static_cast<int>(i);
    pos += w;
  }
  return -1;
}

void MenuBar::Draw() {
  DrawBuffer b(Size().x);
  b.MoveChar(0, ' ', GetColor(1), Size().x);
  for (std::size_t i = 0; i < menu_.items.size(); ++i) {
    const MenuItem& item = menu_.items[i];
    bool enabled = item.Enabled();
    bool selected = static_cast<int>(i) == current_;
    std::uint8_t attr = GetColor(selected ? (enabled ? 4 : 5) : (enabled ? 1 : 2));
    std::uint8_t hot = enabled ? GetColor(selected ? 6 : 3) : attr;
    int x = ItemColumn(static_cast<int>(i));
    int len = static_cast<int>(StripHotKey(item.name).size());
    // The first item that does not fit ends the drawing, so no segment is cut in half.
    if (x + len + 2 > Size().x) break;
    b.MoveChar(x, ' ', attr, len + 2);
    b.MoveCStr(x + 1, item.name, attr, hot);
  }
  WriteLine(0, 0, Size().x, 1, b);
}

// Closes the old box first, so at most one is open; for a command item none is open afterwards.
void MenuBar::OpenBoxFor(int index) {
  CloseBox();
  const MenuItem& item = menu_.items[index];
  if (!item.IsSubMenu() || Owner() == nullptr) return;
  Point origin = Origin() + Point{ItemColumn(index), 1};
  Rect r = MenuBox::BoundsFor(origin, *item.subMenu);
  int over = r.b.x - Owner()->Size().x;
  // Moves the box left by what would stick out: a right edge of 85 in an owner 80 wide shifts it
  // by 5.
  if (over > 0) origin.x -= over;
  box_ = new MenuBox(origin, *item.subMenu);
  Owner()->Insert(box_);
}

void MenuBar::CloseBox() {
  if (box_ == nullptr) return;
  MenuBox* box = box_;
  // Cleared before the removal, so code reached from Remove already sees the menu without a box.
  // The box must leave its owner before it is deleted.
  box_ = nullptr;
  if (box->Owner() != nullptr) box->Owner()->Remove(box);
  delete box;
}

// Needs a menu with at least one item, since moving along the bar divides by the item count;
// HandleEvent returns early for an empty menu.
std::uint16_t MenuBar::RunMenu(int index, bool openBox) {
  current_ = index;
  if (openBox) OpenBoxFor(current_);
  DrawView();
  Program* program = Program::Current();
  int n = static_cast<int>(menu_.items.size());
  std::uint16_t result = 0;
  bool done = false;
  bool dragged = false;  // a press is held and has moved: its release chooses
  // A submenu or a disabled command changes nothing here, so the menu stays open.
  auto choose = [&](const MenuItem& item) {
    if (!item.IsSubMenu() && CommandEnabled(item.command)) {
      result = item.command;
      done = true;
    }
  };
  // A bar item picked by hot key or click: its box opens, or it is chosen.
  auto pickBarItem = [&](int i) {
    current_ = i;
    DrawView();
    if (menu_.items[i].IsSubMenu())
      OpenBoxFor(i);
    else
      choose(menu_.items[i]);
  };
  auto pickBoxItem = [&](int i) {
    box_->SetCurrent(i);
    choose(box_->GetMenu().items[i]);
  };
  auto moveBar = [&](int to) {
    // Wraps at both ends: with 4 items, going left from 0 gives (-1 + 4) % 4 = 3.
    current_ = (to + n) % n;
    // Must be read before CloseBox. A menu started without a box moves only the highlight until a
    // box is opened.
    bool hadBox = box_ != nullptr;
    CloseBox();
    if (hadBox || openBox) OpenBoxFor(current_);
    DrawView();
  };
  while (!done) {
    Event e;
    GetEvent(e);
    if (e.what == evNothing) {
      program->WaitForEvent();
      continue;
    }
    if (e.what == evKeyDown) {
      std::uint16_t key = e.keyDown.keyCode;
      char alt = AltLetter(key);
      char letter = alt != 0 ? alt : static_cast<char>(std::toupper(e.CharCode()));
      if (key == kbEsc || key == kbF10) {
        done = true;
      } else if (key == kbLeft) {
        moveBar(current_ - 1);
      } else if (key == kbRight) {
        moveBar(current_ + 1);
      } else if (key == kbDown || key == kbUp) {
        if (box_ == nullptr) {
          OpenBoxFor(current_);
        } else {
          int m = static_cast<int>(box_->GetMenu().items.size());
          // Adding m - 1 is one step up without going negative: from item 0 of 5 it gives 4.
          box_->SetCurrent((box_->Current() + (key == kbDown ? 1 : m - 1)) % m);
        }
      } else if (key == kbEnter) {
        if (box_ != nullptr)
          choose(box_->GetMenu().items[box_->Current()]);
        else if (menu_.items[current_].IsSubMenu())
          OpenBoxFor(current_);
        else
          choose(menu_.items[current_]);
      } else if (letter != 0) {
        // A plain letter is looked up in the open box and reaches the bar only when no box is
        // open; an Alt letter goes to the bar in either case.
        int i = (box_ != nullptr && alt == 0) ? FindHotKey(box_->GetMenu(), letter) : -1;
        if (i >= 0)
          pickBoxItem(i);
        else if ((i = FindHotKey(menu_, letter)) >= 0 && (alt != 0 || box_ == nullptr))
          pickBarItem(i);
      }
    } else if (e.what & (evMouseDown | evMouseMove | evMouseUp)) {
      Point where = e.mouse.where;
      int boxItem = box_ != nullptr ? box_->ItemAt(where) : -1;
      int barItem = MouseInView(where) ? ItemAt(MakeLocal(where).x) : -1;
      if (e.what == evMouseDown) {
        // Each press starts afresh, and only a move with a button held sets the flag. A plain
        // click's release therefore chooses nothing a second time.
        dragged = false;
        if (boxItem >= 0) {
          pickBoxItem(boxItem);
        } else if (barItem >= 0) {
          // Pressing the bar item whose box is already open closes the whole menu.
          if (barItem == current_ && box_ != nullptr) {
            CloseBox();
            done = true;
          } else {
            pickBarItem(barItem);
          }
        } else if (!(box_ != nullptr && box_->MouseInView(where))) {
          done = true;
        }
      } else if (e.what == evMouseMove && e.mouse.buttons != 0) {
        dragged = true;
        if (boxItem >= 0 && boxItem != box_->Current()) box_->SetCurrent(boxItem);
        if (barItem >= 0 && barItem != current_) {
          current_ = barItem;
          DrawView();
          OpenBoxFor(barItem);
        }
      } else if (e.what == evMouseUp && dragged && boxItem >= 0) {
        choose(box_->GetMenu().items[boxItem]);
      }
    }
  }
  CloseBox();
  current_ = -1;
  DrawView();
  return result;
}

// A menu left without a choice gives 0: the event that opened it is still consumed, but nothing is
// queued.
void MenuBar::Issue(std::uint16_t command, Event& event) {
  ClearEvent(event);
  if (command != 0) PutEvent(Event::Command(command));
}

bool MenuBar::PickItem(int index, Event& event) {
  const MenuItem& item = menu_.items[index];
  if (item.IsSubMenu())
    Issue(RunMenu(index, true), event);
  else if (CommandEnabled(item.command))
    Issue(item.command, event);
  else
    return false;
  return true;
}

void MenuBar::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (menu_.items.empty()) return;
  if (event.what == evKeyDown) {
    std::uint16_t key = event.keyDown.keyCode;
    if (key == kbF10) {
      Issue(RunMenu(0, false), event);
      return;
    }
    char alt = AltLetter(key);
    // Bar hot keys come before shortcuts, so a bar item with hot key X hides an Alt-X shortcut
    // inside a submenu, even while that bar item is disabled.
    int i = alt != 0 ? FindHotKey(menu_, alt) : -1;
    if (i >= 0) {
      PickItem(i, event);
      return;
    }
    if (const MenuItem* item = FindShortcut(menu_, key)) Issue(item->command, event);
  } else if (event.what == evMouseDown) {
    int i = ItemAt(MakeLocal(event.mouse.where).x);
    // Clicks on empty space or a disabled item are consumed too, unlike an Alt key for a disabled
    // item, which is left uncleared.
    if (i < 0 || !PickItem(i, event)) ClearEvent(event);
  } else if (event.what == evCommand && event.message.command == cmMenu) {
    Issue(RunMenu(0, false), event);
  } else if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) {
    DrawView();
  }
}

}  // namespace vk::tv
