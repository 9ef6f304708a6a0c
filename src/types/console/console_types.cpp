#include "types/console/console_types.h"

#include "buffer/fuse_map.h"
#include "settings/console/programmer_settings.h"
#include "types/type_files.h"
#include "types/type_line.h"
#include "types/type_select.h"

namespace vk {

void LoadTypeList() {
  if (LoadFamilyTypeList(settings.typeFileNo)) settings.currentTypeIndex = 0;
}

void ReloadTypeList() {
  ReloadFamilyTypeList(settings.typeFileNo);
  settings.currentTypeIndex = 0;
}

bool SelectType(int position, bool resetFileRange) {
  const std::optional<TypeSelection> chosen = SelectionAt(position, settings.typeFileNo, settings.galMode);
  if (!chosen) return false;
  settings.currentTypeIndex = static_cast<std::uint16_t>(chosen->position);
  settings.currentType = chosen->record;
  if (chosen->gal) {
    settings.galKind = static_cast<std::uint16_t>(chosen->galKind);
    return true;
  }
  settings.currentGeometry = chosen->geometry;
  const std::uint32_t last = chosen->geometry.lastAddress;
  settings.epromStart = 0;
  settings.epromEnd = static_cast<std::int32_t>(last);
  settings.progressStep = chosen->progressStep();
  if (resetFileRange) {
    settings.fileStart = 0;
    settings.fileEnd = static_cast<std::int32_t>(last);
  }
  return true;
}

bool SelectTypeByName(const std::string& name) {
  const int position = FindTypeByName(name);
  return position != 0 && SelectType(position, false);
}

std::string TypeLine(int position) { return ListedTypeLine(position, settings.galMode, uesText); }

std::string CurrentTypeLine() {
  return settings.currentTypeIndex == 0 ? std::string(50, ' ')
                                        : TypeLineOf(settings.currentType, settings.galMode, uesText);
}

}  // namespace vk
