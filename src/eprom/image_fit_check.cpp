#include "eprom/image_fit_check.h"

namespace vk {

bool ImageFit::Fits() const {
  if (interrupted) return false;
  for (const SocketFit& socket : sockets)
    if (!socket.Fits()) return false;
  return true;
}

std::vector<int> SelectedSockets(const EpromJob& job) {
  if (!job.gang()) return {1};
  std::vector<int> sockets;
  for (int s = 1; s <= 8; ++s)
    if (job.socketMask & (1u << (s - 1))) sockets.push_back(s);
  return sockets;
}

ImageFit CheckImageFits(const EpromJob& job, const DataBuffer& like,
                        const std::map<int, std::vector<std::uint16_t>>& images, std::size_t keep,
                        OperationReport& report) {
  ImageFit fit;
  for (const auto& [s, wanted] : images) {
    std::vector<std::uint16_t> chip;
    if (!ReadChipRange(job, like, s, report, chip, &fit.reached)) {
      fit.interrupted = true;
      return fit;
    }
    SocketFit socket;
    socket.socket = s;
    socket.conflicts = Conflicts(static_cast<std::uint32_t>(job.epromStart), wanted, chip, keep, socket.toProgram);
    fit.sockets.push_back(std::move(socket));
  }
  return fit;
}

std::map<int, std::vector<std::uint16_t>> SameImageFor(const EpromJob& job, const DataBuffer& buffer,
                                                       const std::vector<int>& sockets) {
  const std::vector<std::uint16_t> wanted = RangeValuesInBuffer(job, buffer);
  std::map<int, std::vector<std::uint16_t>> images;
  for (const int s : sockets) images[s] = wanted;
  return images;
}

}  // namespace vk
