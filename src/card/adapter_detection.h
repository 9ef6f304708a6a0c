#pragma once
// Which socket adapter sits on the card, from the byte it answers on base+7:
// 0x00 the gang adapter, 0xFD the 16-bit adapter, 0xF7 the GAL adapter, any
// other byte (0xFF from an empty slot too) the standard adapter. The kind is
// the one value a front end keeps; the type file and the flags follow from it.
#include <cstdint>
#include <string>

#include "chips/chip_families.h"

namespace vk {

AdapterKind AdapterKindOfByte(std::uint8_t identification);

// Reads base+7 once (no reset or wait before it).
AdapterKind ReadAdapter();

inline bool IsGangAdapter(AdapterKind kind) { return kind == AdapterKind::Gang; }
inline bool IsWideAdapter(AdapterKind kind) { return kind == AdapterKind::Wide16; }
inline bool IsGalAdapter(AdapterKind kind) { return kind == AdapterKind::Gal; }

// The kind and its family's type file (TypeFileOfAdapter) come from the chip
// families' table.
// The console's 15-character name of the adapter.
const std::string& AdapterName(AdapterKind kind);

}  // namespace vk
