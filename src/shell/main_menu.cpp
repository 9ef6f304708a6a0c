/*
 * Builds the menu bar and the status lines as plain tables that pair a label with a command number
 * and, where there is one, a key. No command is carried out here; the tables only name the number
 * to send. The tildes enclose the letter that is highlighted as the entry's shortcut.
 */
#include "shell/main_menu.h"

#include "platform/cp437.h"
#include "shell/program_commands.h"
#include "tv/commands.h"
#include "tv/keys.h"

namespace vk {

using tv::MenuItem;

tv::Menu MainMenu() {
  return tv::Menu{{
      MenuItem::Command("~\xF0~", cmAbout),
      MenuItem::Sub(
          "~D~atei",
          {MenuItem::Command("~L~aden", cmLoad, tv::kbF1, "F1"),
           MenuItem::Command("~S~peichern", cmSave, tv::kbF2, "F2"), MenuItem::Command("~V~erzeichnis", cmChangeDir),
           MenuItem::Command("~A~dapter", cmAdapter), MenuItem::Command("~Q~uit", tv::cmQuit, tv::kbAltX)}),
      MenuItem::Command("~T~yp", cmType),
      MenuItem::Command("~L~eertest", cmBlankTest),
      MenuItem::Command("~A~uslesen", cmRead),
      MenuItem::Command("~V~ergleichen", cmVerify),
      MenuItem::Command("~P~rogrammieren", cmProgram),
  }};
}

std::vector<tv::StatusItem> MainStatusItems() { return {{"~E~ditor", tv::kbAltE, cmEditor}}; }

std::vector<tv::StatusItem> EditorStatusItems(bool galMode) {
  if (galMode) return {{"~Q~uit", tv::kbAltQ, cmEditorQuit}};
  // Only "Füllen" needs Cp437, because its ü is two bytes in the source's UTF-8 but one on the
  // screen.
  return {{"Ad~r~esse", tv::kbAltR, cmAddress},
          {"~C~hecksumme", tv::kbAltC, cmChecksum},
          {platform::Cp437("~F~üllen"), tv::kbAltF, cmFill},
          {"~H~EX/ASCII", tv::kbAltH, cmHexAscii},
          {"~Q~uit", tv::kbAltQ, cmEditorQuit}};
}

}  // namespace vk
