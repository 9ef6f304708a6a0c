#pragma once
// The commands of the "~S~tart" button of the EPROM operation dialog; the GAL
// operation dialog answers to the same values for read, verify and program.
#include <cstdint>

namespace vk {

constexpr std::uint16_t cmStartBlankTest = 108;
constexpr std::uint16_t cmStartRead = 109;
constexpr std::uint16_t cmStartVerify = 110;
constexpr std::uint16_t cmStartProgram = 115;

}  // namespace vk
