#pragma once
// The EPROM image formats of the batch program, chosen by --format or the
// file's extension.
#include <cstddef>
#include <cstdint>
#include <string>

#include "batch/batch_options.h"
#include "buffer/data_buffer.h"

namespace vk::batch {

// Larger than any image of the 768 KB buffer in any format: the bound on an
// image read whole (standard input kept for sniffing, a file's checksum).
inline constexpr std::size_t kLargestImageFile = 64u << 20;

// --format when given, else the extension's.
FileFormat ResolveFormat(const std::string& path, FileFormat given);

// The buffer range a job uses: an image must lie within it.
struct ImageRange {
  std::uint32_t first = 0, last = 0;
  bool allowMismatch = false;  // --allow-size-mismatch: what lies outside is left out
  bool allowOverlap = false;   // --allow-overlap: a record over earlier data wins
};

struct ImageLoad {
  int exitCode = 0;           // 0 loaded; 2 the image does not fit the range; 3 file error
  std::string message;        // UTF-8, naming the file
  std::uint64_t leftOut = 0;  // bytes outside the range, left out with allowMismatch
};

// Paths are the file system's names as given. A binary image loads at binaryAt; HEX and
// S-records at their own addresses. Only the bytes within the range reach the
// buffer: an image with data outside it (a binary image larger than it, a
// record beyond it) is refused, naming the first address outside or both
// sizes, unless the range allows the mismatch. A file that places no byte is
// refused too.
ImageLoad LoadImage(DataBuffer& buffer, const std::string& path, FileFormat format, std::uint32_t binaryAt,
                    const ImageRange& range);

// Buffer addresses first .. last (a binary image holds just those bytes).
bool SaveImage(const DataBuffer& buffer, const std::string& path, FileFormat format, std::uint32_t first,
               std::uint32_t last, std::string& error);

}  // namespace vk::batch
