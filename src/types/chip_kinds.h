#pragma once
// The three type files, their chip-kind lists and the numbering of the EPROM
// kinds across both EPROM files (the index of the geometry table).
#include <cstdint>
#include <span>
#include <string>

namespace vk {

constexpr std::uint16_t kEpromTypeFile = 1, kWideTypeFile = 2, kGalTypeFile = 3;

// "EPROM08B.TYP", "EPROM16B.TYP", "GAL.TYP"; empty for any other number.
std::string TypeFileName(std::uint16_t typeFileNo);
// The kind list of a type file: chipKind 0, 1, ... (empty for any other number).
std::span<const char* const> KindList(std::uint16_t typeFileNo);
// True when chipKind names a kind of the file's list.
bool KindInList(std::uint16_t typeFileNo, std::uint16_t chipKind);

// 0, 8 and 9 for the files 1, 2 and 3.
int kindBase(std::uint16_t typeFileNo);
// kindBase + chipKind: 0 2716 ... 7 27020, 8 271024 (9.. for GAL kinds, which
// index no table).
int kindNumber(std::uint16_t typeFileNo, std::uint16_t chipKind);

}  // namespace vk
