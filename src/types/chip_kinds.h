#pragma once
// The three type files and their chip-kind lists, as the kind tables give them.
#include <cstdint>
#include <span>
#include <string>

#include "chips/chip_families.h"

namespace vk {

// "EPROM08B.TYP", "EPROM16B.TYP", "GAL.TYP"; empty for any other number.
std::string TypeFileName(std::uint16_t typeFileNo);
// The kind list of a type file: chipKind 0, 1, ... (empty for any other number).
std::span<const char* const> KindList(std::uint16_t typeFileNo);
// True when chipKind names a kind of the file's list.
bool KindInList(std::uint16_t typeFileNo, std::uint16_t chipKind);

}  // namespace vk
