#pragma once
// The one-line summary of a list entry, as the type list and the buffer views
// show it.
#include <string>

namespace vk {

// Position 0 (or one outside the list) gives 50 blanks. Otherwise: a blank,
// the name in 10, two blanks, the maker in 10, two blanks, the description in
// 15, and the tail: " VPP: " and the voltage label ("12.5V", "  21V", "  25V")
// outside GAL mode, "UES: " and uesText in GAL mode (at most 20 characters).
std::string TypeLine(int position);

// The line of the current type as the buffer views show it: the copy the
// operations use (settings.currentType), whatever the list has become since it
// was chosen; 50 blanks while no type is current.
std::string CurrentTypeLine();

}  // namespace vk
