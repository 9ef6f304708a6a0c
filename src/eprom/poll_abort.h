#pragma once
// The abort poll of the running operation: every progressStep locations it
// advances the socket's bar and takes one event from the operator's input.
#include "eprom/operation_values.h"
#include "platform/exit_guard.h"

namespace vk {

// The poll is due every progressStep locations, and at once at every location
// while the program is asked to end, so that a long pulse train stops within
// one location and the card is reset the ordinary way. A change of the
// terminal's size is passed on to the report's screen at once
// (ShowScreenOnResize), whatever the step. Inline: it is asked at every
// location of every pass.
inline bool PollDue(const EpromRun& run, std::uint16_t progressStep) {
  ShowScreenOnResize(run.report);
  return run.values.pollCount == progressStep || platform::ExitRequestSignal() != 0;
}

// The abort poll of each socket in sockets; true when the operation is to stop.
bool PollSockets(EpromRun& run, std::uint16_t sockets);

// Inside a location's pulse train (which a pulse limit of 0 lets run to 65536
// pulses): the abort poll of each socket in sockets, only while the program is
// asked to end. True when the operation is to stop.
inline bool PollForExit(EpromRun& run, std::uint16_t sockets) {
  return platform::ExitRequestSignal() != 0 && PollSockets(run, sockets);
}

// progress and pollCount 0, message and detail empty.
void ResetLogView(EpromRun& run, int socket);

// True when the event taken asks for an abort; otherwise the 10 ms settle
// follows and the answer is false.
bool PollAbort(EpromRun& run, int socket);

}  // namespace vk
