#pragma once
// EPROM jobs with a serial number per chip. program takes one number per
// used socket from the sequence (durable before the first pulse), checks and
// programs each chip with the image that holds its own number: one pass on a
// single socket; on the gang adapter the common image in one gang pass, then
// per socket a pass over the serial's locations with only that socket
// selected. verify compares each chip with the image holding the number the
// chip holds, and read tells it. The job's range is checked and its image is
// in the buffer when these run.
#include <optional>
#include <vector>

#include "batch/batch_job.h"
#include "batch/progress_display.h"
#include "buffer/data_buffer.h"
#include "eprom/eprom_job.h"
#include "production/serial_image.h"
#include "production/serial_store.h"

namespace vk::batch {

// Where the serial lies in the job's range; nullopt (exit 2) when outside.
std::optional<production::SerialPlace> SerialPlaceOfJob(const BatchOptions& o, const EpromJob& job, JobError& error);

bool RunSerialProgram(const BatchOptions& o, const EpromJob& job, DataBuffer& buffer,
                      const production::SerialPlace& place, production::SerialStore& store,
                      const std::vector<int>& sockets, ProgressDisplay* display, JobResult& result, JobError& error);
bool RunSerialVerify(const BatchOptions& o, const EpromJob& job, DataBuffer& buffer,
                     const production::SerialPlace& place, const std::vector<int>& sockets, ProgressDisplay* display,
                     JobResult& result);
// After a read: the number the buffer's range holds, for the socket read.
void TellReadSerial(const BatchOptions& o, const EpromJob& job, const DataBuffer& buffer,
                    const production::SerialPlace& place, SocketResult& socket);

}  // namespace vk::batch
