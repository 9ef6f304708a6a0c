#pragma once
// The one place that sees to it that every way out of the console leaves the
// card safe (supply and programming voltage off), the speaker silent and the
// terminal restored, including the ways out through a signal.
//
// SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU (the CPU-time limit): the first
// one only asks the console to end (ExitRequestSignal, polled by the event
// loop, which then ends the ordinary way). If the process is still alive kExitGraceSeconds later (a
// card operation does not serve the loop), or a second such signal arrives,
// the emergency exit runs: card safe, speaker off, terminal restored, and the
// process ends by the signal with its default action.
// SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT: the emergency exit at once, then
// the signal is raised again with its default action (status and core as
// without the guard).
// SIGXFSZ and SIGPIPE are ignored: a write beyond the file-size limit or into
// a pipe without reader fails (EFBIG, EPIPE) like any other failed write.
// SIGTSTP (Ctrl-Z) is ignored too: the console is never stopped with the card
// powered. (SIGSTOP and SIGKILL cannot be caught.)
#include <csignal>

namespace vk::platform {

// Runs inside a signal handler: async-signal-safe calls only.
using SignalSafeAction = void (*)();

inline constexpr unsigned kExitGraceSeconds = 1;

// Installs the handlers; call it first thing at start-up (the actions may be
// registered before or after). Calling it again is harmless.
void InstallExitGuard();

// Makes the card safe with plain port writes (vk::ResetCardFromSignal).
// nullptr removes it.
void SetCardSafeAction(SignalSafeAction action);
// Puts the terminal back as the console found it. nullptr removes it.
void SetTerminalRestoreAction(SignalSafeAction action);

// Written only by the guard's handler; inline here because every location of
// a card pass reads it.
extern volatile std::sig_atomic_t exitRequestSignal;

// The termination signal that asked the console to end, 0 while none did.
inline int ExitRequestSignal() { return exitRequestSignal; }

// Card safe, speaker off, terminal restored, in that order; each at most once
// per process, however many signals arrive meanwhile (a crash inside one of
// them still lets the later ones run).
void RunEmergencyActions();

// Ends the process by sig with its default action (after the console has shut
// down the ordinary way following ExitRequestSignal, so that the parent sees
// the signal). Falls back to _exit(128 + sig) should the signal be ignored.
[[noreturn]] void EndBySignal(int sig);

}  // namespace vk::platform
