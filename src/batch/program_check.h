#pragma once
// The check before programming: a chip can take the image when every bit that
// is 0 on the chip is 0 in the image over the range (programming only clears
// bits; only erasing sets them). A used chip that needs only more bits cleared
// passes, as does an erased one.
#include <cstdint>
#include <map>
#include <vector>

#include "batch/job_result.h"
#include "batch/progress_display.h"
#include "buffer/data_buffer.h"
#include "eprom/eprom_job.h"

namespace vk::batch {

enum class ProgramCheck { Fits, Conflicts, Interrupted };

// Reads the job's range of every socket and compares it with the image in
// buffer. Unless every chip fits,
// result gets a failed line per socket, with the conflicting locations of the
// chips that cannot take the image. The reads count as the phase "check".
ProgramCheck CheckChipsTakeImage(const EpromJob& job, const DataBuffer& buffer, const std::vector<int>& sockets,
                                 ProgressDisplay* display, JobResult& result);
// The same with each socket's own image (they differ by a serial number).
ProgramCheck CheckChipsTakeImages(const EpromJob& job, const DataBuffer& like,
                                  const std::map<int, std::vector<std::uint16_t>>& images, ProgressDisplay* display,
                                  JobResult& result);

}  // namespace vk::batch
