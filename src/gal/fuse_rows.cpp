#include "gal/fuse_rows.h"

#include "buffer/fuse_map.h"
#include "chips/gal_kinds.h"

namespace vk {

std::array<std::uint8_t, kRowBufferSize> galRowBuffer{};

namespace {

// A run of consecutive configuration fuses (offsets from B) and the first
// row bit it occupies in either layout.
struct ArchitectureGroup {
  int fuseOffset;
  int count;
  int plainBit;
  int aBit;
};

// In either layout the runs cover bits 0 to 81 without gap or overlap. Bit 33 is fuse B+1 in the
// plain layout (0 + 33-32), but B+104 in the A layout (80 + 33-9).
constexpr std::array<ArchitectureGroup, 8> kArchitectureGroups{{
    {80, 32, 0, 9},     // TDIS 0-31
    {0, 4, 32, 0},      // XOR 0-3
    {145, 1, 36, 4},    // AC0
    {72, 4, 37, 5},     // AC1 0-3
    {76, 4, 41, 73},    // AC1 4-7
    {144, 1, 45, 77},   // SYN
    {4, 4, 46, 78},     // XOR 4-7
    {112, 32, 50, 41},  // TDIS 32-63
}};

int ArchitectureBitFuse(int galKind, int bit) {
  const bool aLayout = GalKindOf(galKind).aLayout;
  for (const ArchitectureGroup& group : kArchitectureGroups) {
    const int first = aLayout ? group.aBit : group.plainBit;
    if (bit >= first && bit < first + group.count) return GalConfigBase(galKind) + group.fuseOffset + (bit - first);
  }
  return -1;
}

}  // namespace

int RowBitCount(int row) { return row == kArchitectureRow ? kRowBufferSize : 64; }

int RowBitFuse(int galKind, int row, int bit) {
  if (bit < 0 || bit >= RowBitCount(row)) return -1;
  const int columns = GalColumns(galKind);
  // The map runs term by term: with 32 columns, bit 2 of column 3 is fuse 2*32+3 = 67.
  if (row >= 0 && row < columns) return bit * columns + row;
  if (row == columns) return GalConfigBase(galKind) + 8 + bit;
  if (row == kArchitectureRow) return ArchitectureBitFuse(galKind, bit);
  return -1;
}

void StoreRowToFuseMap(int galKind, FuseArray& fuses, int row) {
  for (int bit = 0; bit < RowBitCount(row); ++bit) {
    const int fuse = RowBitFuse(galKind, row, bit);
    if (fuse >= 0) fuses[static_cast<std::size_t>(fuse)] = galRowBuffer[static_cast<std::size_t>(bit)];
  }
}

void LoadRowFromFuseMap(int galKind, const FuseArray& fuses, int row) {
  for (int bit = 0; bit < RowBitCount(row); ++bit) {
    const int fuse = RowBitFuse(galKind, row, bit);
    if (fuse >= 0) galRowBuffer[static_cast<std::size_t>(bit)] = fuses[static_cast<std::size_t>(fuse)] != 0 ? 1 : 0;
  }
}

}  // namespace vk
