#pragma once
// The GAL fuse map (one byte per JEDEC fuse, 0 or 1) and the UES text built
// from its signature fuses. Kept here, beside the data buffer, because the
// JEDEC reader, the GAL operations and the fuse-map view all share it.
#include <array>
#include <cstdint>
#include <string>

namespace vk {

constexpr int kFuseCount = 3001;

using FuseArray = std::array<std::uint8_t, kFuseCount>;

// The console's fuse map and UES text.
extern FuseArray fuseMap;
extern std::string uesText;

// A fuse map and the UES text that belongs to it, as the GAL operations read
// into and program from them: the console's pair or a front end's own.
struct GalImage {
  FuseArray& fuses;
  std::string& ues;
};

// Every fuse 0 and the UES text empty, as at start-up.
void ClearFuseMap();

// Array columns W of a GAL kind, as its row of the GAL kinds says.
int GalColumns(int galKind);
// Base B = 64 x W of the configuration fuses.
int GalConfigBase(int galKind);

// The UES text of the eight UES bytes of fuses for galKind: character k is
// fuses B+8+8k .. B+15+8k, the first fuse as bit 7.
std::string UesTextOf(const FuseArray& fuses, int galKind);
// Rebuilds uesText from the console's fuse map.
void MakeUesText(int galKind);

}  // namespace vk
