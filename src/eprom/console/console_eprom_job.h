#pragma once
// The EPROM jobs the console's state describes, and the operator's entry
// taken into that state.
#include "eprom/eprom_job.h"
#include "eprom/range_check.h"

namespace vk {

// The current type and geometry, the adapter, the range, buffer start, Modus
// and sockets of the console's state; slow reads after the option "Z".
EpromJob ConsoleEpromJob(EpromOperation::Kind kind);
// The same with the dialog's entry in place of the state's range values.
EpromJob ConsoleEpromJob(EpromOperation::Kind kind, const EpromEntry& entry);

// epromStart and epromEnd, bufferStart except in the blank test, wideMode
// (EffectiveWideMode), socketMask on the gang adapter.
void TakeEpromEntry(EpromOperation::Kind kind, const EpromEntry& entry);

}  // namespace vk
