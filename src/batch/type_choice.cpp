/*
 * Selects the current chip type by its UTF-8 name and, when that fails, builds a message from the
 * type file's name and the names in the loaded list.
 */
#include "batch/type_choice.h"

#include "batch/batch_report.h"
#include "platform/cp437.h"
#include "settings/programmer_settings.h"
#include "types/chip_kinds.h"
#include "types/type_list.h"
#include "types/type_select.h"

namespace vk::batch {

bool ChooseType(const std::string& utf8Name, std::string& error) {
  if (SelectTypeByName(platform::Cp437(utf8Name))) return true;
  std::string names;
  // The list counts from 1, hence the inclusive end.
  for (int p = 1; p <= typeList.count; ++p) names += (p > 1 ? ", " : "") + PlainText(typeList.at(p).name());
  error = "no usable type \"" + utf8Name + "\" in " + TypeFileName(settings.typeFileNo) +
          (names.empty() ? " (the list is empty)" : " (types: " + names + ")");
  return false;
}

}  // namespace vk::batch
