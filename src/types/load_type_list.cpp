#include <algorithm>
#include <optional>
#include <vector>

#include "platform/file_identity.h"
#include "types/chip_kinds.h"
#include "types/type_files.h"
#include "types/type_list.h"

namespace vk {

bool LoadFamilyTypeList(std::uint16_t typeFileNo) {
  if (typeList.loadedFileNo == typeFileNo) return false;
  std::string name = TypeFileName(typeFileNo);
  std::optional<std::vector<std::uint8_t>> bytes;
  // Taken before the read: a change while it reads counts as a change.
  typeList.fileOnDisk = name.empty() ? platform::FileIdentity{} : platform::IdentityOf(name);
  if (!name.empty()) bytes = ReadFamilyTypeFile(name).bytes;

  typeList.beyondSlots.clear();
  if (!bytes) {
    // Nothing of this family: an empty list of the family, which the first
    // save fills. It counts as loaded, so that detecting the same adapter again
    // does not throw away types added since.
    typeList.count = 0;
    typeList.loadedFileNo = typeFileNo;
    return true;
  }
  // A last, incomplete record cannot be read whole and is ignored.
  std::size_t records = bytes->size() / ChipType::kSize;
  std::size_t inSlots = std::min<std::size_t>(records, kTypeSlots);
  for (std::size_t i = 0; i < inSlots; ++i) {
    std::copy_n(bytes->begin() + static_cast<std::ptrdiff_t>(i * ChipType::kSize), ChipType::kSize,
                typeList.records[i].bytes.begin());
  }
  typeList.beyondSlots.assign(bytes->begin() + static_cast<std::ptrdiff_t>(inSlots * ChipType::kSize),
                              bytes->begin() + static_cast<std::ptrdiff_t>(records * ChipType::kSize));
  typeList.count = static_cast<std::uint16_t>(inSlots);
  typeList.loadedFileNo = typeFileNo;
  return true;
}

bool FamilyTypeFileChangedOnDisk(std::uint16_t typeFileNo) {
  const std::string name = TypeFileName(typeFileNo);
  return !name.empty() && typeList.loadedFileNo == typeFileNo && platform::IdentityOf(name) != typeList.fileOnDisk;
}

void ReloadFamilyTypeList(std::uint16_t typeFileNo) {
  typeList.loadedFileNo = 0;
  LoadFamilyTypeList(typeFileNo);
  typeList.modified = false;
}

}  // namespace vk
