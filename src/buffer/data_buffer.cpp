#include "buffer/data_buffer.h"

#include <algorithm>

namespace vk {

DataBuffer dataBuffer;

std::int32_t AllocateDataBuffer(int bankCount) {
  bankCount = std::clamp(bankCount, 0, kMaxBanks);
  dataBuffer = DataBuffer{};
  for (int n = 0; n < bankCount; ++n) {
    dataBuffer.storage[n] = std::make_unique<std::uint8_t[]>(kBankSize);
    std::fill_n(dataBuffer.storage[n].get(), kBankSize, std::uint8_t{0xFF});
    dataBuffer.bankTable[n] = dataBuffer.storage[n].get();
  }
  dataBuffer.bankCount = static_cast<std::uint16_t>(bankCount);
  return static_cast<std::int32_t>(bankCount * kBankSize) - 1;
}

}  // namespace vk
