/*
 * Shows one error box for each fault in the entered range and lets the entry pass only when there
 * are none.
 */
#include "eprom/console/range_check_boxes.h"

#include "inputs/message_box.h"
#include "settings/programmer_settings.h"

namespace vk {

bool PassRangeCheck(EpromOperation::Kind kind, const EpromEntry& entry) {
  const std::vector<RangeFault> faults = CheckEpromRange(kind, entry);
  // Stored even when faults were found, and before their boxes appear.
  if (!settings.galMode) settings.wideMode = EffectiveWideMode(entry);
  for (RangeFault fault : faults) MessageBox(RangeFaultText(fault), {}, mfError | mfOKButton);
  return faults.empty();
}

}  // namespace vk
