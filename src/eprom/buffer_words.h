#pragma once
// Where a job's locations lie in the buffer, and word access for the 16-bit
// adapter. The 16-bit modes of the 8-bit adapters take every second byte (the
// high one from the byte after the buffer start); the 16-bit adapter takes
// words from the buffer start itself. Nothing keeps its buffer start even, so
// the high byte of the last word can lie one address beyond the buffer's end;
// that byte counts as erased (0xFF) and is never touched.
#include <cstdint>

#include "buffer/data_buffer.h"
#include "eprom/eprom_job.h"

namespace vk {

// The distance of two locations in the buffer.
inline std::uint16_t BufferStep(const EpromJob& job) { return (job.wide() || job.wideMode != 0) ? 2 : 1; }
// The buffer address of the range's first location.
inline std::uint32_t FirstBufferAddress(const EpromJob& job) {
  return static_cast<std::uint32_t>(job.bufferStart) + (!job.wide() && job.wideMode == 2 ? 1 : 0);
}
// How many locations the range holds (start <= end).
inline std::uint32_t LocationCount(const EpromJob& job) {
  return static_cast<std::uint32_t>(job.epromEnd - job.epromStart + 1);
}
// The buffer bytes the range occupies from the buffer start on: one a
// location in mode 8, two in the 16-bit modes and on the 16-bit adapter.
inline std::uint32_t RangeBytes(const EpromJob& job) { return BufferStep(job) * LocationCount(job); }
// The erased value of a location: 0xFF, 0xFFFF on the 16-bit adapter.
inline std::uint16_t ErasedValue(const EpromJob& job) { return job.wide() ? 0xFFFF : 0xFF; }

inline std::uint16_t ReadWordWithin(const DataBuffer& buffer, std::uint32_t address) {
  if (address < static_cast<std::uint32_t>(buffer.LastAddress())) return buffer.Word(address);
  return static_cast<std::uint16_t>(0xFF00 | buffer.Byte(address));
}

inline void WriteWordWithin(DataBuffer& buffer, std::uint32_t address, std::uint16_t value) {
  if (address < static_cast<std::uint32_t>(buffer.LastAddress()))
    buffer.SetWord(address, value);
  else
    buffer.SetByte(address, static_cast<std::uint8_t>(value));
}

// The value of a location at address: a word on the 16-bit adapter, else a byte.
inline std::uint16_t LocationValue(const EpromJob& job, const DataBuffer& buffer, std::uint32_t address) {
  return job.wide() ? ReadWordWithin(buffer, address) : buffer.Byte(address);
}

}  // namespace vk
