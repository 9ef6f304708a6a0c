#include <filesystem>
#include <system_error>

#include "platform/input_file.h"
#include "types/type_files.h"

namespace vk {

namespace {

// Far more records than any type file holds (400 slots of 50 bytes): a file
// larger than this is not one, and is not read.
constexpr std::size_t kLargestTypeFile = 4 * 1024 * 1024;

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  const platform::WholeInput input = platform::ReadWholeInput(path, kLargestTypeFile);
  if (!input.ok) return std::nullopt;
  return std::vector<std::uint8_t>(input.bytes.begin(), input.bytes.end());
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
