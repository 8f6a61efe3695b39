#include "stop_signals.h"

#include <signal.h>

namespace pelmora::headless {

namespace {

volatile sig_atomic_t g_stopSignal = 0;

void NoteStopSignal(int signal) { g_stopSignal = signal; }

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read of the replay waiting on a pipe returns at once.
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int StopSignal() { return g_stopSignal; }

}  // namespace pelmora::headless
