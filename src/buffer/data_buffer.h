#pragma once
// The in-memory image of chip contents: banks of 64 KB addressed by 32-bit
// buffer addresses whose high 16 bits are the bank number. The accessors sit in
// the timed card loops, so they are a shift, a table look-up and a memory
// access: callers keep addresses within 0 .. bufferEnd.
#include <array>
#include <cstdint>
#include <memory>

namespace vk {

constexpr int kMaxBanks = 12;
constexpr std::uint32_t kBankSize = 65536;
// The console's fixed bank count (768 KB) where DOS measured free memory.
constexpr int kDefaultBankCount = 12;

struct DataBuffer {
  std::uint16_t bankCount = 0;
  std::array<std::uint8_t*, kMaxBanks> bankTable{};
  std::array<std::unique_ptr<std::uint8_t[]>, kMaxBanks> storage;
};

extern DataBuffer dataBuffer;

// Allocates bankCount banks (at most 12) filled with 0xFF, dropping any earlier
// buffer; fewer when memory runs out. Returns the last valid address, or -1
// when not a single bank could be had.
std::int32_t AllocateDataBuffer(int bankCount);

inline std::uint8_t ReadBufferByte(std::uint32_t address) {
  return dataBuffer.bankTable[address >> 16][address & 0xFFFF];
}
inline void WriteBufferByte(std::uint32_t address, std::uint8_t value) {
  dataBuffer.bankTable[address >> 16][address & 0xFFFF] = value;
}
inline std::uint16_t ReadBufferWord(std::uint32_t address) {
  return static_cast<std::uint16_t>(ReadBufferByte(address) | (ReadBufferByte(address + 1) << 8));
}
inline void WriteBufferWord(std::uint32_t address, std::uint16_t value) {
  WriteBufferByte(address, static_cast<std::uint8_t>(value));
  WriteBufferByte(address + 1, static_cast<std::uint8_t>(value >> 8));
}
inline std::uint8_t* BankStorage(int bank) { return dataBuffer.bankTable[bank]; }

}  // namespace vk
