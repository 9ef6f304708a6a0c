#pragma once
// The rows of a GAL as the card shifts them, and where each of their bits
// lives in the fuse map: array columns 0 .. W-1, the UES row W, the
// architecture row 60 (plain or A layout) and the erase row 63.
#include <array>
#include <cstdint>

#include "buffer/fuse_map.h"

namespace vk {

constexpr int kArchitectureRow = 60;
constexpr int kEraseRow = 63;
constexpr int kRowBufferSize = 82;

// The bits last shifted out of or into the chip, entry i = i-th bit.
extern std::array<std::uint8_t, kRowBufferSize> galRowBuffer;

// 82 for the architecture row, else 64.
int RowBitCount(int row);

// Fuse-map index of bit `bit` of row `row` for galKind; -1 where the row has
// no fuses (erase row, unused row numbers) or the bit is beyond the row.
int RowBitFuse(int galKind, int row, int bit);

// Copy between galRowBuffer and fuses in the layout of galKind.
void StoreRowToFuseMap(int galKind, FuseArray& fuses, int row);
void LoadRowFromFuseMap(int galKind, const FuseArray& fuses, int row);

}  // namespace vk
