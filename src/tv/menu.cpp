/*
 * Builds menu trees and searches them. FindShortcut goes depth first through all submenus, while
 * FindHotKey looks at one level only and does not check whether the item is enabled.
 */
#include "tv/menu.h"

#include "tv/keys.h"
#include "tv/view.h"

namespace vk::tv {

MenuItem MenuItem::Command(std::string name, std::uint16_t command, std::uint16_t keyCode, std::string param) {
  MenuItem item;
  item.name = std::move(name);
  item.command = command;
  item.keyCode = keyCode;
  item.param = std::move(param);
  return item;
}

MenuItem MenuItem::Sub(std::string name, std::vector<MenuItem> items) {
  MenuItem item;
  item.name = std::move(name);
  // Copies of the item share this one submenu, so a change through one shows in all.
  item.subMenu = std::make_shared<Menu>(Menu{std::move(items)});
  return item;
}

bool MenuItem::Enabled() const { return IsSubMenu() || View::CommandEnabled(command); }

const MenuItem* FindShortcut(const Menu& menu, std::uint16_t keyCode) {
  // Items without a shortcut hold 0, so a zero key would match them.
  if (keyCode == 0) return nullptr;
  for (const auto& item : menu.items) {
    if (item.IsSubMenu()) {
      if (const MenuItem* found = FindShortcut(*item.subMenu, keyCode)) return found;
    } else if (item.keyCode == keyCode && View::CommandEnabled(item.command)) {
      // A disabled item is passed over, and a later one with the same key can still match.
      return &item;
    }
  }
  return nullptr;
}

int FindHotKey(const Menu& menu, char letter) {
  if (letter == 0) return -1;
  for (std::size_t i = 0; i < menu.items.size(); ++i)
    if (HotKey(menu.items[i].name) == letter) return static_cast<int>(i);
  return -1;
}

}  // namespace vk::tv
