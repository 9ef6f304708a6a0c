#pragma once
// The menu bar on the top row: items as " ~D~atei " segments from column 1.
// F10 (or cmMenu) opens it at the first item; Alt + a bar item's hot key
// chooses that item; a click on an item chooses it. Choosing a command item
// issues its command at once; choosing a submenu item opens its MenuBox. In
// an open menu: Left/Right change the bar item, Up/Down the box item, Enter
// or the item's hot key chooses, Esc or a click elsewhere closes. Shortcut
// keys of items (F1, Alt-X) issue their commands while no menu is open.
// Disabled commands are greyed and cannot be chosen. The chosen command is
// put into the event queue as an evCommand.
// Colours as MenuBox.
#include "tv/menu.h"
#include "tv/menu_box.h"
#include "tv/view.h"

namespace vk::tv {

class MenuBar : public View {
 public:
  MenuBar(const Rect& bounds, Menu menu);
  ~MenuBar() override;

  const Menu& GetMenu() const { return menu_; }
  // The bar item at column x (view coordinates), -1 when none.
  int ItemAt(int x) const;
  // The column where item index's segment starts.
  int ItemColumn(int index) const;
  // The open box, nullptr while closed (for tests and drawing checks).
  MenuBox* OpenBox() const { return box_; }

  void Draw() override;
  void HandleEvent(Event& event) override;
  Palette GetPalette() const override;

 private:
  // Runs the open menu from bar item index; returns the chosen command or 0.
  std::uint16_t RunMenu(int index, bool openBox);
  void OpenBoxFor(int index);
  void CloseBox();
  void Issue(std::uint16_t command, Event& event);
  // A bar item picked by its Alt key or a click while no menu runs: its box
  // runs, or its command is issued; false (event untouched) for a disabled item.
  bool PickItem(int index, Event& event);

  Menu menu_;
  int current_ = -1;
  MenuBox* box_ = nullptr;
};

}  // namespace vk::tv
