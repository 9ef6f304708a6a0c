#include "platform/exit_guard.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "platform/speaker.h"

namespace vk::platform {

namespace {

std::atomic<SignalSafeAction> cardSafeAction{nullptr};
std::atomic<SignalSafeAction> terminalRestoreAction{nullptr};
// Each action runs at most once: a crash inside one of them still lets the
// others run, and never runs it again.
std::atomic_flag cardSafeRan = ATOMIC_FLAG_INIT;
std::atomic_flag speakerOffRan = ATOMIC_FLAG_INIT;
std::atomic_flag terminalRestoreRan = ATOMIC_FLAG_INIT;

// SIGXCPU: the soft CPU-time limit, which a long pass of busy waits can reach;
// the kernel repeats it every further second until the hard limit kills.
constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// SIGXFSZ, SIGPIPE: a write beyond the file-size limit, or into a pipe nobody
// reads any more (a trace watched through a FIFO), then fails like any other:
// the save asks the drive question, the trace ends, instead of the process
// ending in the middle of it with the card and the terminal as they are.
// SIGTSTP (Ctrl-Z): a stopped console would hold the card as it is,
// programming voltage and all, for as long as it stayed stopped.
constexpr int kIgnoredSignals[] = {SIGXFSZ, SIGPIPE, SIGTSTP};

// A crash from a stack overflow needs a stack of its own to run on.
alignas(16) char alternateStack[64 * 1024];

void EmergencyExit(int sig) {
  RunEmergencyActions();
  EndBySignal(sig);
}

void OnTermination(int sig) {
  if (exitRequestSignal != 0) EmergencyExit(sig);
  exitRequestSignal = sig;
  alarm(kExitGraceSeconds);
}

// The loop did not end within the grace time. A SIGALRM from elsewhere ends
// the process as its default action would, but with the card safe.
void OnGraceOver(int sig) { EmergencyExit(exitRequestSignal != 0 ? static_cast<int>(exitRequestSignal) : sig); }

void OnCrash(int sig) { EmergencyExit(sig); }

void Install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // The other guarded signals wait while a handler runs, so that the actions
  // are never entered twice at once.
  for (int s : kTerminationSignals) sigaddset(&action.sa_mask, s);
  sigaddset(&action.sa_mask, SIGALRM);
  action.sa_flags = SA_ONSTACK;
  sigaction(sig, &action, nullptr);
}

}  // namespace

volatile std::sig_atomic_t exitRequestSignal = 0;

void InstallExitGuard() {
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, nullptr);
  for (int sig : kTerminationSignals) Install(sig, OnTermination);
  for (int sig : kCrashSignals) Install(sig, OnCrash);
  Install(SIGALRM, OnGraceOver);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (int sig : kIgnoredSignals) sigaction(sig, &ignore, nullptr);
}

void SetCardSafeAction(SignalSafeAction action) { cardSafeAction.store(action); }

void SetTerminalRestoreAction(SignalSafeAction action) { terminalRestoreAction.store(action); }

void RunEmergencyActions() {
  // The card first: a chip under programming voltage is what can be damaged.
  if (!cardSafeRan.test_and_set()) {
    if (SignalSafeAction card = cardSafeAction.load()) card();
  }
  if (!speakerOffRan.test_and_set()) ActiveSpeaker().Silence();
  if (!terminalRestoreRan.test_and_set()) {
    if (SignalSafeAction terminal = terminalRestoreAction.load()) terminal();
  }
}

void EndBySignal(int sig) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  // The signal may be blocked because its own handler is running.
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
  _exit(128 + sig);
}

}  // namespace vk::platform
