// Stopping from outside on the launch road: Ctrl+C (SIGINT), a kill (SIGTERM)
// and a closed terminal (SIGHUP) end the run loop like a closed window, so the
// normal shut-down runs: the log gets its last line and the lock is removed.
// The handler only records the signal, the one thing safe to do inside it.
// While the runtime runs, its own signal thread takes these signals over.
#include "Hrz5_Ki.h"

#include <signal.h>

static volatile sig_atomic_t Hrz5_Ki__StopSignalNumber = 0;

static void StopHandler(int signal) { Hrz5_Ki__StopSignalNumber = signal; }

static constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void Hrz5_Ki__StopSignalsInstall(void) {
  for (int s : kStopSignals) {
    struct sigaction previous{};
    // A signal the starter ignores (nohup) stays ignored.
    if (sigaction(s, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    struct sigaction action{};
    action.sa_handler = StopHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(s, &action, nullptr);
  }
}

int Hrz5_Ki__StopSignal(void) { return Hrz5_Ki__StopSignalNumber; }
