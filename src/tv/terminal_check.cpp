/*
 * Looks TERM up in the terminal database, then tests for cursor addressing, and returns a message
 * at the first failure.
 */
#include "tv/terminal_check.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/cp437.h"

namespace vk::tv {

std::string TerminalProblem() {
  const char* term = std::getenv("TERM");
  const std::string name = term != nullptr ? term : "";
  const std::string needed = "nötig ist z. B. TERM=xterm-256color.";
  int status = 0;
  // Given a status pointer, setupterm reports failure by its return value; with a null one it
  // would print a message and exit the process.
  if (name.empty() || setupterm(nullptr, STDOUT_FILENO, &status) != OK)
    return platform::Cp437("Unbekanntes Terminal (TERM=" + name + "): " + needed);
  const char* cup = tigetstr(const_cast<char*>("cup"));
  const bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
  // Frees the description that cup comes from, so cup has to be tested before this.
  del_curterm(cur_term);
  if (!addressable) return platform::Cp437("Terminal ohne Cursorsteuerung (TERM=" + name + "): " + needed);
  return "";
}

}  // namespace vk::tv
