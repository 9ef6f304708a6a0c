#include "buffer/data_buffer.h"

#include <algorithm>
#include <new>

namespace vk {

DataBuffer dataBuffer;

std::int32_t AllocateDataBuffer(int bankCount) {
  bankCount = std::clamp(bankCount, 0, kMaxBanks);
  dataBuffer = DataBuffer{};
  int n = 0;
  // As many banks as memory gives, up to the count asked for.
  for (; n < bankCount; ++n) {
    dataBuffer.storage[n].reset(new (std::nothrow) std::uint8_t[kBankSize]);
    if (!dataBuffer.storage[n]) break;
    std::fill_n(dataBuffer.storage[n].get(), kBankSize, std::uint8_t{0xFF});
    dataBuffer.bankTable[n] = dataBuffer.storage[n].get();
  }
  dataBuffer.bankCount = static_cast<std::uint16_t>(n);
  return static_cast<std::int32_t>(n * kBankSize) - 1;
}

}  // namespace vk
