#include "eprom/console/range_check_boxes.h"

#include "eprom/console/console_eprom_job.h"
#include "inputs/message_box.h"
#include "settings/console/programmer_settings.h"

namespace vk {

bool PassRangeCheck(EpromOperation::Kind kind, const EpromEntry& entry) {
  const EpromJob job = ConsoleEpromJob(kind, entry);
  const std::vector<RangeFault> faults = CheckEpromRange(job, settings.bufferEnd);
  if (!job.galMode()) settings.wideMode = job.wideMode;
  for (RangeFault fault : faults) MessageBox(RangeFaultText(fault), {}, mfError | mfOKButton);
  return faults.empty();
}

}  // namespace vk
