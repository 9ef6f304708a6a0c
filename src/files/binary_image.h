#pragma once
// Plain binary images for both front ends: a file is the bytes of one buffer
// range, loaded at and saved from a buffer address. Paths are the file
// system's names, its bytes as they are; problems come back as text naming
// the file that way (the core has no boxes).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "files/placed_data.h"
#include "platform/input_file.h"

namespace vk {

// What a read that fails part-way leaves: the batch program takes nothing
// from a file it could not read whole; the console keeps the bytes that came
// before the failure, as its block transfers always did.
struct BinaryRules {
  bool keepPartialRead = false;
};

inline BinaryRules ConsoleBinaryRules() { return {.keepPartialRead = true}; }

// Places the whole open file at buffer address `at`. A file that would reach
// beyond bufferEnd places nothing (an ordinary file is refused by its size,
// unread); an empty one places nothing either. A read error makes the read
// faulty and places what the rules keep.
ImageRead ReadBinaryImage(platform::InputFile& file, std::uint32_t at, std::uint32_t bufferEnd,
                          BinaryRules rules = {});

// Writes the bytes of a buffer range, nothing else: where the range starts
// (first, the address of bytes[0]) is not part of a binary image. Every image
// writer takes the same arguments.
bool SaveBinaryImage(const std::string& path, std::uint32_t first, std::span<const std::uint8_t> bytes,
                     std::string& error);

// "-" names standard output (for writing) and standard input (for reading).
inline constexpr const char* kStandardStream = "-";

// Writes bytes to path: an ordinary file beside it and renamed over it, so a
// failed write keeps the old file; a device or FIFO by writing into it, as
// Unix tools do ("/dev/stdout" too). Shared by every writer of the batch formats.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace vk
