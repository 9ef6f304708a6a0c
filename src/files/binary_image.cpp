#include "files/binary_image.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "buffer/data_buffer.h"
#include "platform/input_file.h"
#include "platform/output_file.h"
#include "platform/path_expansion.h"
#include "settings/programmer_settings.h"

namespace vk {

bool LoadBinaryImage(const std::string& path, std::uint32_t at, std::uint32_t& last, std::string& error) {
  const bool standardInput = path == kStandardStream;
  const std::string name = standardInput ? "standard input" : platform::FileSystemName(path);
  const auto bufferEnd = static_cast<std::uint64_t>(settings.bufferEnd);
  const std::uint64_t room = at <= bufferEnd ? bufferEnd - at + 1 : 0;
  platform::InputFile in;
  if (standardInput) {
    in.UseStandardInput();
  } else if (!in.Open(name, true)) {
    error = name + ": " + platform::DescribeInputProblem(in.problem(), in.error());
    return false;
  }
  // An ordinary file larger than the room is refused by its size, unread; a
  // stream is read no further than one byte beyond it.
  std::string bytes;
  if (!in.ReadAll(static_cast<std::size_t>(room), bytes)) {
    if (in.problem() != platform::InputProblem::TooLarge) {
      error = name + ": read error (" + std::strerror(in.error()) + ")";
    } else if (in.ordinary()) {
      error = name + ": " + std::to_string(in.size()) + " bytes do not fit into the buffer from that address";
    } else {
      error = name + ": more than the " + std::to_string(room) + " bytes that fit into the buffer from that address";
    }
    return false;
  }
  if (bytes.empty()) {
    error = name + ": the file is empty";
    return false;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i)
    WriteBufferByte(static_cast<std::uint32_t>(at + i), static_cast<std::uint8_t>(bytes[i]));
  last = static_cast<std::uint32_t>(at + bytes.size() - 1);
  return true;
}

bool SaveBinaryImage(const std::string& path, std::uint32_t first, std::uint32_t last, std::string& error) {
  std::string bytes;
  bytes.reserve(last - first + 1);
  for (std::uint64_t a = first; a <= last; ++a)
    bytes.push_back(static_cast<char>(ReadBufferByte(static_cast<std::uint32_t>(a))));
  return WriteWholeFile(path, bytes, error);
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  if (path == kStandardStream) {
    if (platform::WriteAll(STDOUT_FILENO, bytes.data(), bytes.size())) return true;
    error = std::string("standard output: cannot be written (") + std::strerror(errno) + ")";
    return false;
  }
  const std::string name = platform::FileSystemName(path);
  if (const int failure = platform::WriteWholeOutput(name, bytes)) {
    error = name + ": cannot be written (" + std::strerror(failure) + ")";
    return false;
  }
  return true;
}

}  // namespace vk
