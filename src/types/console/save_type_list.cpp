#include "types/console/save_type_list.h"

#include "inputs/drive_not_ready_query.h"
#include "inputs/message_box.h"
#include "platform/cp437.h"
#include "settings/console/programmer_settings.h"
#include "tv/commands.h"
#include "types/chip_kinds.h"
#include "types/console/console_types.h"
#include "types/type_files.h"

namespace vk {

bool SaveTypeList() {
  if (TypeFileName(settings.typeFileNo).empty()) return false;
  if (FamilyTypeFileChangedOnDisk(settings.typeFileNo)) {
    // Another console or an editor saved the file since: the operator keeps
    // one of the two versions, never loses one unasked.
    static const std::string question = platform::Cp437(
        "Typdatei wurde inzwischen von außen geändert! Diese Fassung speichern? (Nein: die geänderte laden)");
    const std::uint16_t answer = MessageBox(question, {}, mfWarning | mfYesButton | mfNoButton | mfCancelButton);
    if (answer == tv::cmNo) ReloadTypeList();
    if (answer != tv::cmYes) return false;
  }
  while (!WriteFamilyTypeList(settings.typeFileNo)) {
    if (DriveNotReadyQuery(mfWarning | mfYesButton | mfNoButton) != tv::cmYes) return false;
  }
  return true;
}

}  // namespace vk
