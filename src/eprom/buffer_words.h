#pragma once
// Word access for the 16-bit adapter. Nothing keeps its buffer start even, so
// the high byte of the last word can lie one address beyond bufferEnd; that
// byte counts as erased (0xFF) and is never touched.
#include <cstdint>

#include "buffer/data_buffer.h"

namespace vk {

inline std::uint16_t ReadWordWithin(std::uint32_t address, std::uint32_t bufferEnd) {
  if (address < bufferEnd) return ReadBufferWord(address);
  return static_cast<std::uint16_t>(0xFF00 | ReadBufferByte(address));
}

inline void WriteWordWithin(std::uint32_t address, std::uint16_t value, std::uint32_t bufferEnd) {
  if (address < bufferEnd)
    WriteBufferWord(address, value);
  else
    WriteBufferByte(address, static_cast<std::uint8_t>(value));
}

}  // namespace vk
