#pragma once
// The question after a failed write: the warning tone, then "Laufwerk nicht
// bereit!  Wiederholen ?" in a message box with the given options (kind and
// buttons); returns the command of the button pressed.
#include <cstdint>

namespace vk {

std::uint16_t DriveNotReadyQuery(std::uint16_t options);

}  // namespace vk
