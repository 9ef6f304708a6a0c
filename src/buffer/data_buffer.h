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

// An image of chip contents. The console keeps one (dataBuffer, the
// operator's buffer); the operations take the one they work on by reference,
// so a front end can give them an image of its own.
struct DataBuffer {
  std::uint16_t bankCount = 0;
  std::array<std::uint8_t*, kMaxBanks> bankTable{};
  std::array<std::unique_ptr<std::uint8_t[]>, kMaxBanks> storage;

  // The last valid address; -1 without a bank.
  std::int32_t LastAddress() const { return static_cast<std::int32_t>(bankCount * kBankSize) - 1; }
  std::uint8_t Byte(std::uint32_t address) const { return bankTable[address >> 16][address & 0xFFFF]; }
  void SetByte(std::uint32_t address, std::uint8_t value) { bankTable[address >> 16][address & 0xFFFF] = value; }
  std::uint16_t Word(std::uint32_t address) const {
    return static_cast<std::uint16_t>(Byte(address) | (Byte(address + 1) << 8));
  }
  void SetWord(std::uint32_t address, std::uint16_t value) {
    SetByte(address, static_cast<std::uint8_t>(value));
    SetByte(address + 1, static_cast<std::uint8_t>(value >> 8));
  }
};

// The console's buffer.
extern DataBuffer dataBuffer;

// Gives buffer bankCount banks (at most 12) filled with 0xFF, dropping any
// earlier ones; fewer when memory runs out. Returns the last valid address, or
// -1 when not a single bank could be had.
std::int32_t AllocateBanks(DataBuffer& buffer, int bankCount);
// The same for the console's buffer.
std::int32_t AllocateDataBuffer(int bankCount);

// The console's buffer, byte by byte.
inline std::uint8_t ReadBufferByte(std::uint32_t address) { return dataBuffer.Byte(address); }
inline void WriteBufferByte(std::uint32_t address, std::uint8_t value) { dataBuffer.SetByte(address, value); }
inline std::uint16_t ReadBufferWord(std::uint32_t address) { return dataBuffer.Word(address); }
inline void WriteBufferWord(std::uint32_t address, std::uint16_t value) { dataBuffer.SetWord(address, value); }
inline std::uint8_t* BankStorage(int bank) { return dataBuffer.bankTable[bank]; }

}  // namespace vk
