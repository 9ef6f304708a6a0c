#include "eprom/console/console_eprom_job.h"

#include "eprom/console/console_adapter.h"
#include "settings/console/programmer_settings.h"

namespace vk {

EpromJob ConsoleEpromJob(EpromOperation::Kind kind) {
  EpromJob job;
  job.operation = {kind, settings.readDelay != 0};
  job.adapter = ConsoleAdapter();
  job.typeChosen = settings.currentTypeIndex != 0;
  job.type = settings.currentType;
  job.geometry = settings.currentGeometry;
  job.epromStart = settings.epromStart;
  job.epromEnd = settings.epromEnd;
  job.bufferStart = settings.bufferStart;
  job.wideMode = settings.wideMode;
  job.socketMask = settings.socketMask;
  job.progressStep = settings.progressStep;
  return job;
}

EpromJob ConsoleEpromJob(EpromOperation::Kind kind, const EpromEntry& entry) {
  return WithEntry(ConsoleEpromJob(kind), entry);
}

void TakeEpromEntry(EpromOperation::Kind kind, const EpromEntry& entry) {
  const EpromJob job = ConsoleEpromJob(kind, entry);
  settings.epromStart = job.epromStart;
  settings.epromEnd = job.epromEnd;
  settings.bufferStart = job.bufferStart;
  settings.wideMode = job.wideMode;
  settings.socketMask = job.socketMask;
}

}  // namespace vk
