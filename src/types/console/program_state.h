#pragma once
// The program's global records to their start values in one call: at
// start-up and in every test fixture, so that no record keeps what an
// earlier run or test left in it.
#include <cstdint>

namespace vk {

// A data buffer of bankCount banks (0xFF), the console's record with its
// bufferEnd, the fuse map and UES text empty, the type list empty and nothing
// loaded, the card's port addresses unset. Returns bufferEnd (-1 when not a
// single bank could be had).
std::int32_t ResetProgramState(int bankCount);

}  // namespace vk
