#include "eprom/poll_abort.h"

#include "card/card_ports.h"
#include "eprom/eprom_protocol.h"

namespace vk {

// Clearing pollCount along with the bar makes the next poll fall a full progressStep later.
void ResetLogView(EpromRun& run, int socket) {
  run.values.pollCount = 0;
  run.report.ResetLog(socket);
}

bool PollSockets(EpromRun& run, std::uint16_t sockets) {
  // Each selected socket advances its own bar, takes one event and waits its own settle; the first
  // abort leaves the remaining sockets unpolled.
  for (int s = 1; s <= 8; ++s)
    if ((sockets & (1u << (s - 1))) && PollAbort(run, s)) return true;
  return false;
}

bool PollAbort(EpromRun& run, int socket) {
  // Set before the event is taken and withdrawn only when it is no abort, so after a true answer
  // the flag stays set for the caller.
  run.values.abortRequested = true;
  run.report.AdvanceProgress(socket);
  run.values.pollCount = 0;
  if (run.report.TakeAbortEvent()) return true;
  run.values.abortRequested = false;
  Delay100us(kPollSettle);
  return false;
}

}  // namespace vk
