#include "buffer/buffer_bytes.h"

#include <algorithm>
#include <cstring>

namespace vk {

namespace {

// The bytes from address to the end of its bank, at most left.
std::size_t ChunkAt(std::uint64_t address, std::size_t left) {
  return std::min<std::size_t>(left, kBankSize - (address & 0xFFFF));
}

}  // namespace

void PutBufferBytes(DataBuffer& buffer, std::uint32_t address, std::span<const std::uint8_t> bytes) {
  std::uint64_t at = address;
  for (std::size_t done = 0; done < bytes.size();) {
    const std::size_t chunk = ChunkAt(at, bytes.size() - done);
    std::memcpy(buffer.bankTable[at >> 16] + (at & 0xFFFF), bytes.data() + done, chunk);
    at += chunk;
    done += chunk;
  }
}

std::vector<std::uint8_t> BufferBytes(const DataBuffer& buffer, std::uint32_t first, std::uint32_t last) {
  std::vector<std::uint8_t> bytes;
  if (first > last) return bytes;
  bytes.resize(std::size_t{last} - first + 1);
  std::uint64_t at = first;
  for (std::size_t done = 0; done < bytes.size();) {
    const std::size_t chunk = ChunkAt(at, bytes.size() - done);
    std::memcpy(bytes.data() + done, buffer.bankTable[at >> 16] + (at & 0xFFFF), chunk);
    at += chunk;
    done += chunk;
  }
  return bytes;
}

}  // namespace vk
