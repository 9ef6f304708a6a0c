#pragma once
// The one-line summary of a chip type, as the type list and the buffer views
// show it.
#include <string>

#include "settings/chip_type.h"

namespace vk {

// A blank, the name in 10, two blanks, the maker in 10, two blanks, the
// description in 15, and the tail: " VPP: " and the voltage label ("12.5V",
// "  21V", "  25V") outside GAL mode, "UES: " and ues in GAL mode (at most 20
// characters).
std::string TypeLineOf(const ChipType& record, bool galMode, const std::string& ues);

// The line of list position position; 50 blanks for one outside the list.
std::string ListedTypeLine(int position, bool galMode, const std::string& ues);

}  // namespace vk
