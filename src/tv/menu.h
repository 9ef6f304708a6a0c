#pragma once
// The contents of menus: a bar item either issues its command directly or
// opens a submenu box. Item names carry their hot key as "~x~"; param is the
// right-hand text of a box item ("F1"); keyCode is a shortcut that issues the
// command while no menu is open (F1, Alt-X). Items whose command is disabled
// are greyed and cannot be chosen.
//
//   Menu menu{{
//     MenuItem::Command("~\xF0~", cmAbout),
//     MenuItem::Sub("~D~atei", {MenuItem::Command("~L~aden", cmLoad, kbF1, "F1"),
//                               MenuItem::Command("~Q~uit", cmQuit, kbAltX)}),
//     MenuItem::Command("~T~yp", cmType)}};
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vk::tv {

struct Menu;

struct MenuItem {
  std::string name;
  std::uint16_t command = 0;
  std::uint16_t keyCode = 0;
  std::string param;
  std::shared_ptr<Menu> subMenu;

  bool IsSubMenu() const { return subMenu != nullptr; }
  // Shown in normal colours: a submenu, or an item whose command is enabled.
  bool Enabled() const;

  static MenuItem Command(std::string name, std::uint16_t command, std::uint16_t keyCode = 0, std::string param = {});
  static MenuItem Sub(std::string name, std::vector<MenuItem> items);
};

struct Menu {
  std::vector<MenuItem> items;
};

// The enabled item with shortcut keyCode anywhere in menu (submenus too), or nullptr.
const MenuItem* FindShortcut(const Menu& menu, std::uint16_t keyCode);
// The index of the item whose hot key is letter (upper case), or -1.
int FindHotKey(const Menu& menu, char letter);

}  // namespace vk::tv
