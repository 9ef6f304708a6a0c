#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "types/type_files.h"

namespace vk {

namespace {

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

FamilyTypeFile ReadFamilyTypeFile(const std::string& name) {
  std::error_code error;
  if (std::filesystem::exists(name, error)) {
    if (!std::filesystem::is_regular_file(name, error)) return {name, std::nullopt};
    return {name, ReadWholeFile(name)};
  }
  const std::string shipped = ShippedTypesDir();
  if (shipped.empty() || !std::filesystem::is_regular_file(shipped + name, error)) return {};
  return {shipped + name, ReadWholeFile(shipped + name)};
}

}  // namespace vk
