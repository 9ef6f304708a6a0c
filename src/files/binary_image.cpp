#include "files/binary_image.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "buffer/data_buffer.h"
#include "platform/path_expansion.h"
#include "platform/replacing_file.h"
#include "settings/programmer_settings.h"

namespace vk {

bool LoadBinaryImage(const std::string& path, std::uint32_t at, std::uint32_t& last, std::string& error) {
  const std::string name = platform::FileSystemName(path);
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    error = name + ": " + std::strerror(errno);
    return false;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = name + ": read error";
    return false;
  }
  const auto bufferEnd = static_cast<std::uint64_t>(settings.bufferEnd);
  if (bytes.empty()) {
    error = name + ": the file is empty";
    return false;
  }
  if (at + bytes.size() - 1 > bufferEnd) {
    error = name + ": " + std::to_string(bytes.size()) + " bytes do not fit into the buffer from that address";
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
  const std::string name = platform::FileSystemName(path);
  platform::ReplacingFile file;
  if (!file.Open(name) || !file.Write(bytes.data(), bytes.size()) || !file.Commit()) {
    error = name + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

}  // namespace vk
