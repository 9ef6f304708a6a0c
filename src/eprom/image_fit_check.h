#pragma once
// The check before programming: a chip can take the image when every bit that
// is 0 on the chip is 0 in the image over the range (programming only clears
// bits; only erasing sets them). A used chip that needs only more bits cleared
// passes, as does an erased one. Both front ends run it before the first
// programming pulse; what they do with a chip that cannot take the image is
// theirs (the batch refuses, the console asks).
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "buffer/data_buffer.h"
#include "card/operation_report.h"
#include "eprom/chip_image.h"
#include "eprom/eprom_job.h"

namespace vk {

struct SocketFit {
  int socket = 1;
  Comparison conflicts;         // the locations that would need erasing
  std::uint32_t toProgram = 0;  // locations that still need pulses
  bool Fits() const { return conflicts.differing == 0; }
};

struct ImageFit {
  bool interrupted = false;        // a read was aborted: the sockets after it are missing
  std::uint32_t reached = 0;       // interrupted: the chip address the read came to
  std::vector<SocketFit> sockets;  // in socket order
  bool Fits() const;
};

// The sockets a job checks or programs: the selection on the gang adapter,
// else socket 1.
std::vector<int> SelectedSockets(const EpromJob& job);

// Reads the job's range of each socket with the read pass of the operations
// (report shows it) and compares it with that socket's image (the values of
// its range, as RangeValuesInBuffer gives them); keep is how many conflicting
// locations each socket's comparison lists. like is the buffer the reads
// take their size from; it is left as it is.
ImageFit CheckImageFits(const EpromJob& job, const DataBuffer& like,
                        const std::map<int, std::vector<std::uint16_t>>& images, std::size_t keep,
                        OperationReport& report);
// The image in buffer for each of the sockets.
std::map<int, std::vector<std::uint16_t>> SameImageFor(const EpromJob& job, const DataBuffer& buffer,
                                                       const std::vector<int>& sockets);

}  // namespace vk
