#include "files/binary_image.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/input_file.h"
#include "platform/output_file.h"

namespace vk {

ImageRead ReadBinaryImage(platform::InputFile& file, std::uint32_t at, std::uint32_t bufferEnd,
                          BinaryRules rules) {
  ImageRead read;
  const std::uint64_t room = at <= bufferEnd ? std::uint64_t{bufferEnd} - at + 1 : 0;
  std::string bytes;
  const bool whole = file.ReadAll(static_cast<std::size_t>(room), bytes);
  if (!whole && file.problem() == platform::InputProblem::TooLarge) {
    read.faulty = true;
    if (file.ordinary())
      read.diagnostics.push_back({0, FileFault::DoesNotFit,
                                  std::to_string(file.size()) + " bytes do not fit into the buffer from that address"});
    else
      read.diagnostics.push_back(
          {0, FileFault::DoesNotFit,
           "more than the " + std::to_string(room) + " bytes that fit into the buffer from that address"});
    return read;
  }
  if (!whole) {
    read.faulty = true;
    read.diagnostics.push_back(
        {0, FileFault::ReadError, std::string("read error (") + std::strerror(file.error()) + ")"});
    if (!rules.keepPartialRead) return read;
  } else if (bytes.empty()) {
    read.diagnostics.push_back({0, FileFault::Empty, "the file is empty"});
    return read;
  }
  read.data.PutBytes(at, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  return read;
}

bool SaveBinaryImage(const std::string& path, std::uint32_t, std::span<const std::uint8_t> bytes, std::string& error) {
  return WriteWholeFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error);
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  if (path == kStandardStream) {
    if (platform::WriteAll(STDOUT_FILENO, bytes.data(), bytes.size())) return true;
    error = std::string("standard output: cannot be written (") + std::strerror(errno) + ")";
    return false;
  }
  if (const int failure = platform::WriteWholeOutput(path, bytes)) {
    error = path + ": cannot be written (" + std::strerror(failure) + ")";
    return false;
  }
  return true;
}

}  // namespace vk
