#pragma once
// One pass over the EPROM range for one socket: blank test, read into the
// buffer, or verify against it. Shared by the scan operations and by the
// verify after programming.
#include "eprom/operation_values.h"

namespace vk {

// True when the whole range passed; false at the first failing location (its
// values stay in run.values) or on abort (run.values.abortRequested).
// Socket 1 .. 8 on the gang adapter, 1 otherwise; the 16-bit adapter runs the
// word form. run.values.bufferStep must be set for the 8-bit form
// (BufferStep of the job).
bool ScanChip(EpromRun& run, ScanKind kind, int socket);

}  // namespace vk
