#include "buffer/data_buffer.h"

#include <algorithm>
#include <new>

namespace vk {

DataBuffer dataBuffer;

std::int32_t AllocateBanks(DataBuffer& buffer, int bankCount) {
  bankCount = std::clamp(bankCount, 0, kMaxBanks);
  buffer = DataBuffer{};
  int n = 0;
  // As many banks as memory gives, up to the count asked for.
  for (; n < bankCount; ++n) {
    buffer.storage[n].reset(new (std::nothrow) std::uint8_t[kBankSize]);
    if (!buffer.storage[n]) break;
    std::fill_n(buffer.storage[n].get(), kBankSize, std::uint8_t{0xFF});
    buffer.bankTable[n] = buffer.storage[n].get();
  }
  buffer.bankCount = static_cast<std::uint16_t>(n);
  return buffer.LastAddress();
}

std::int32_t AllocateDataBuffer(int bankCount) { return AllocateBanks(dataBuffer, bankCount); }

}  // namespace vk
