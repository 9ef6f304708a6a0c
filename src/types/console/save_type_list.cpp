#include "types/console/save_type_list.h"

#include "inputs/drive_not_ready_query.h"
#include "inputs/message_box.h"
#include "settings/programmer_settings.h"
#include "tv/commands.h"
#include "types/chip_kinds.h"
#include "types/type_files.h"

namespace vk {

bool SaveTypeList() {
  if (TypeFileName(settings.typeFileNo).empty()) return false;
  while (!WriteTypeList()) {
    if (DriveNotReadyQuery(mfWarning | mfYesButton | mfNoButton) != tv::cmYes) return false;
  }
  return true;
}

}  // namespace vk
