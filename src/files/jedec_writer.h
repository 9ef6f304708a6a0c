#pragma once
// Writes a fuse map as a JEDEC fuse file that the console's reader takes
// back (jedec_file.h): the pin and fuse counts of the GAL kind (QP, QF), the
// default state (F0), every fuse in L fields, the fuse checksum (C) and the
// transmission checksum behind the ETX. No note fields: the reader would take
// their capital letters for fields.
#include <cstdint>
#include <string>

#include "buffer/fuse_map.h"

namespace vk {

// Fuse count and pin count of galKind (0 GAL16V8 ... 3 GAL20V8A).
int JedecFuseCount(int galKind);
int JedecPinCount(int galKind);

// The 16-bit sum of fuses 0 .. fuseCount - 1 taken eight at a time, the first
// fuse as bit 0.
std::uint16_t JedecFuseChecksum(const FuseArray& fuses, int fuseCount);

// The file's text for the fuses of galKind; `device` goes into the design
// line before the first field.
std::string JedecText(int galKind, const FuseArray& fuses, const std::string& device);
bool SaveJedecFile(const std::string& path, int galKind, const FuseArray& fuses, const std::string& device,
                   std::string& error);

}  // namespace vk
