#pragma once
// The buttons of the type selection dialog that act inside it.
#include <cstdint>

namespace vk {

constexpr std::uint16_t cmTypeEdit = 112;
constexpr std::uint16_t cmTypeNew = 113;
constexpr std::uint16_t cmTypeDelete = 124;

}  // namespace vk
