#include <vector>

#include "platform/file_identity.h"
#include "platform/replacing_file.h"
#include "types/chip_kinds.h"
#include "types/type_files.h"
#include "types/type_list.h"

namespace vk {

namespace {

std::vector<std::uint8_t> FileContents() {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(typeList.count * ChipType::kSize + typeList.beyondSlots.size());
  for (int p = 1; p <= typeList.count; ++p)
    bytes.insert(bytes.end(), typeList.at(p).bytes.begin(), typeList.at(p).bytes.end());
  bytes.insert(bytes.end(), typeList.beyondSlots.begin(), typeList.beyondSlots.end());
  return bytes;
}

bool WriteTypeFile(const std::string& name) {
  std::vector<std::uint8_t> bytes = FileContents();
  platform::ReplacingFile file;
  if (!file.Open(name)) return false;
  if (!bytes.empty() && !file.Write(bytes.data(), bytes.size())) return false;
  return file.Commit();
}

}  // namespace

bool WriteFamilyTypeList(std::uint16_t typeFileNo) {
  std::string name = TypeFileName(typeFileNo);
  if (name.empty() || !WriteTypeFile(name)) return false;
  typeList.loadedFileNo = typeFileNo;
  typeList.fileOnDisk = platform::IdentityOf(name);
  return true;
}

}  // namespace vk
