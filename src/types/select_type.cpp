#include "chips/eprom_kinds.h"
#include "types/chip_kinds.h"
#include "types/type_list.h"
#include "types/type_select.h"

namespace vk {

std::optional<TypeSelection> SelectionAt(int position, std::uint16_t typeFileNo, bool galMode) {
  if (position < 1 || position > typeList.count) return std::nullopt;
  const ChipType& record = typeList.at(position);
  if (!KindInList(typeFileNo, record.chipKind())) return std::nullopt;
  // A GAL kind never indexes the geometry table, an EPROM kind never becomes galKind.
  if (galMode != (typeFileNo == kGalTypeFile)) return std::nullopt;

  TypeSelection selection;
  selection.position = position;
  selection.record = record;
  selection.gal = galMode;
  if (galMode)
    selection.galKind = record.chipKind();
  else
    selection.geometry = FindEpromKind(typeFileNo, record.chipKind())->geometry;
  return selection;
}

std::optional<TypeSelection> SelectionByName(const std::string& name, std::uint16_t typeFileNo, bool galMode) {
  const int position = FindTypeByName(name);
  if (position == 0) return std::nullopt;
  return SelectionAt(position, typeFileNo, galMode);
}

}  // namespace vk
