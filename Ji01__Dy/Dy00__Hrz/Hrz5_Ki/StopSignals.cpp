// Stopping from outside: Ctrl+C (SIGINT), a kill (SIGTERM) and a closed
// terminal (SIGHUP) end a window's run loop or a task's run like a closed
// window, so the normal shut-down runs: the stores are saved, the log gets its
// last line and the lock is removed. Whoever takes the signal (this handler on
// the launch road, the runtime's signal thread while the runtime runs) only
// records it and wakes the task's wait: both are safe inside a handler.
#include "Hrz5_Ki.h"

#include <errno.h>
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <time.h>

static volatile sig_atomic_t Hrz5_Ki__StopSignalNumber = 0;
static sem_t gStopWake;
static pthread_once_t gStopWakeOnce = PTHREAD_ONCE_INIT;
static volatile sig_atomic_t gStopWakeReady = 0;

static void StopWakeMake(void) {
  gStopWakeReady = sem_init(&gStopWake, 0, 0) == 0;
}

void Hrz5_Ki__StopSignalNote(int signal) {
  if (!Hrz5_Ki__StopSignalNumber) Hrz5_Ki__StopSignalNumber = signal;
  if (gStopWakeReady) sem_post(&gStopWake);
}

static void StopHandler(int signal) { Hrz5_Ki__StopSignalNote(signal); }

static constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void Hrz5_Ki__StopSignalsInstall(void) {
  pthread_once(&gStopWakeOnce, StopWakeMake);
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

int Hrz5_Ki__StopWait(f64 seconds) {
  pthread_once(&gStopWakeOnce, StopWakeMake);
  timespec end;
  clock_gettime(CLOCK_MONOTONIC, &end);
  const f64 at = (f64)end.tv_sec + (f64)end.tv_nsec * 1e-9 + (seconds > 0 ? seconds : 0);
  end.tv_sec = (time_t)at;
  end.tv_nsec = (long)((at - (f64)end.tv_sec) * 1e9);
  while (!Hrz5_Ki__StopSignalNumber) {
    if (!gStopWakeReady) {
      // No semaphore: the wait can only sleep its time out.
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &end, nullptr) == EINTR && !Hrz5_Ki__StopSignalNumber) {
      }
      break;
    }
    if (sem_clockwait(&gStopWake, CLOCK_MONOTONIC, &end) != 0 && errno == ETIMEDOUT) break;
  }
  return Hrz5_Ki__StopSignalNumber;
}
