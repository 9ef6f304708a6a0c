/*
 * Makes a list record current by copying it into settings and deriving the chip's geometry and
 * address ranges from it. All checks come before the first write, so a refused record leaves the
 * settings as they were.
 */
#include "settings/chip_geometry.h"
#include "settings/programmer_settings.h"
#include "types/chip_kinds.h"
#include "types/type_list.h"
#include "types/type_select.h"

namespace vk {

bool SelectType(int position, bool resetFileRange) {
  if (position < 1 || position > typeList.count) return false;
  const ChipType& record = typeList.at(position);
  if (!KindInList(settings.typeFileNo, record.chipKind())) return false;
  // A GAL kind never indexes the geometry table, an EPROM kind never becomes galKind.
  if (settings.galMode != (settings.typeFileNo == kGalTypeFile)) return false;

  settings.currentTypeIndex = static_cast<std::uint16_t>(position);
  settings.currentType = record;
  if (settings.galMode) {
    settings.galKind = record.chipKind();
    return true;
  }
  // The kind check above keeps the index within 0 to 8, with 8 for the wide kind.
  settings.currentGeometry =
      ChipGeometryTable[static_cast<std::size_t>(kindNumber(settings.typeFileNo, record.chipKind()))];
  const std::uint32_t last = settings.currentGeometry.lastAddress;
  settings.epromStart = 0;
  settings.epromEnd = static_cast<std::int32_t>(last);
  // A last address of 8191 gives 8192 / 32 = 256.
  settings.progressStep = static_cast<std::uint16_t>((last + 1) / 32);
  if (resetFileRange) {
    settings.fileStart = 0;
    settings.fileEnd = static_cast<std::int32_t>(last);
  }
  return true;
}

bool SelectTypeByName(const std::string& name) {
  int position = FindTypeByName(name);
  // Choosing by name keeps the file range.
  return position != 0 && SelectType(position, false);
}

}  // namespace vk
