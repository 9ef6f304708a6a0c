#pragma once
// Whether the terminal that TERM names can carry the console, asked of its
// description before the screen is taken.
#include <string>

namespace vk::tv {

// Empty when the terminal will do; otherwise the one-line German (CP437)
// message for the operator, saying what is needed: the console needs a known
// terminal that can address the cursor (TERM=dumb cannot).
std::string TerminalProblem();

}  // namespace vk::tv
