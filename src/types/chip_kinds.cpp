#include "types/chip_kinds.h"

#include <vector>

#include "chips/eprom_kinds.h"
#include "chips/gal_kinds.h"

namespace vk {

namespace {

// The names of a file's kinds, by their number there.
std::vector<const char*> KindNames(std::uint16_t typeFileNo) {
  std::vector<const char*> names;
  if (typeFileNo == kGalTypeFile) {
    for (const GalKind& kind : kGalKinds) names.push_back(kind.name);
    return names;
  }
  for (const EpromKind& kind : kEpromKinds)
    if (kind.typeFile == typeFileNo) {
      if (names.size() <= kind.chipKind) names.resize(kind.chipKind + 1u, nullptr);
      names[kind.chipKind] = kind.name;
    }
  return names;
}

}  // namespace

std::string TypeFileName(std::uint16_t typeFileNo) {
  for (const ChipFamily& family : kChipFamilies)
    if (family.typeFile == typeFileNo) return family.typeFileName;
  return {};
}

std::span<const char* const> KindList(std::uint16_t typeFileNo) {
  static const std::vector<const char*> lists[] = {KindNames(kEpromTypeFile), KindNames(kWideTypeFile),
                                                   KindNames(kGalTypeFile)};
  if (typeFileNo < kEpromTypeFile || typeFileNo > kGalTypeFile) return {};
  return lists[typeFileNo - kEpromTypeFile];
}

// An unknown file number has an empty list, so the answer is then false for every kind.
bool KindInList(std::uint16_t typeFileNo, std::uint16_t chipKind) { return chipKind < KindList(typeFileNo).size(); }

}  // namespace vk
