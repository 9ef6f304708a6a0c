#pragma once
// Which socket adapter sits on the card, from the byte it answers on base+7:
// 0x00 the gang adapter, 0xFD the 16-bit adapter, 0xF7 the GAL adapter, any
// other byte (0xFF from an empty slot too) the standard adapter.
#include <cstdint>

namespace vk {

enum class AdapterKind { Standard, Gang, Wide16, Gal };

AdapterKind AdapterKindOfByte(std::uint8_t identification);

// Reads base+7 once (no reset or wait before it) and sets gangAdapter,
// wideAdapter, galMode, typeFileNo and adapterName in vk::settings.
AdapterKind ReadAdapter();

}  // namespace vk
