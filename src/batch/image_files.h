#pragma once
// The EPROM image formats of the batch program, chosen by --format or the
// file's extension.
#include <cstdint>
#include <string>

#include "batch/batch_options.h"

namespace vk::batch {

// --format when given, else the extension's.
FileFormat ResolveFormat(const std::string& path, FileFormat given);

// Paths are console paths (CP437). A binary image loads at binaryAt; HEX and
// S-records at their own addresses.
bool LoadImage(const std::string& path, FileFormat format, std::uint32_t binaryAt, std::string& error);

// Buffer addresses first .. last (a binary image holds just those bytes).
bool SaveImage(const std::string& path, FileFormat format, std::uint32_t first, std::uint32_t last, std::string& error);

}  // namespace vk::batch
