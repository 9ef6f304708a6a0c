#pragma once
// The abort poll of the running operation: every progressStep locations it
// advances the socket's bar and takes one event from the operator's input.
#include "eprom/operation_values.h"

namespace vk {

// progress and pollCount 0, message and detail empty.
void ResetLogView(EpromRun& run, int socket);

// True when the event taken asks for an abort; otherwise the 10 ms settle
// follows and the answer is false.
bool PollAbort(EpromRun& run, int socket);

}  // namespace vk
