#pragma once
// Writing a whole output to a name as Unix tools do: an ordinary file (or
// where nothing exists yet) by writing beside it and renaming (ReplacingFile),
// a device or a FIFO by writing into it, never replacing it. A directory is
// refused.
#include <cstddef>
#include <string>
#include <string_view>

namespace vk::platform {

// Writes every byte to fd, retrying after signals and short writes. False
// with errno set when a write fails.
bool WriteAll(int fd, const void* data, std::size_t size);

// Opens a device or FIFO for writing. The open does not wait: a FIFO that
// no one reads fails at once (ENXIO); the writes then block as usual.
// -1 with errno set on failure.
int OpenStreamForWriting(const std::string& fsName);

// 0 when bytes went to fsName (a file-system name), else the errno of what
// failed (EISDIR for a directory). A failed write never leaves a half-written
// ordinary file in place of the old one.
int WriteWholeOutput(const std::string& fsName, std::string_view bytes);

}  // namespace vk::platform
