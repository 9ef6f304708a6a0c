#pragma once
// Opening a data file for reading: only an ordinary file is taken, so that a
// device (/dev/zero) or a named pipe neither feeds a reader without end nor
// blocks the console at the open.
#include <string>

namespace vk::platform {

// The descriptor (close-on-exec, blocking reads), or -1 when the file cannot
// be opened or is not an ordinary file. fsName is a file-system (UTF-8) name.
int OpenRegularFileForReading(const std::string& fsName);

}  // namespace vk::platform
