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

#include "Hrz0_Yx.h"

// Lock-free atomics, so the handler and the signal thread may both write.
static int Hrz5_Ki__StopSignalNumber = 0;
static sem_t gStopWake;
static pthread_once_t gStopWakeOnce = PTHREAD_ONCE_INIT;
static int gStopWakeReady = 0;

static void StopWakeMake(void) {
  __atomic_store_n(&gStopWakeReady, sem_init(&gStopWake, 0, 0) == 0, __ATOMIC_RELEASE);
}

static int StopNumber(void) { return __atomic_load_n(&Hrz5_Ki__StopSignalNumber, __ATOMIC_ACQUIRE); }

void Hrz5_Ki__StopSignalNote(int signal) {
  int none = 0;
  __atomic_compare_exchange_n(&Hrz5_Ki__StopSignalNumber, &none, signal, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
  if (__atomic_load_n(&gStopWakeReady, __ATOMIC_ACQUIRE)) sem_post(&gStopWake);
}

static void StopHandler(int signal) { Hrz5_Ki__StopSignalNote(signal); }

static constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, whose default
// ends the process with no word of why. Caught, the write fails with EFBIG
// instead, and the step that wrote says so as for a full disk. A handler that
// does nothing rather than SIG_IGN: an exec sets a caught signal back to its
// default, so the programs the system runs meet the limit as anywhere else.
static void FileSizeHandler(int) {}

void Hrz5_Ki__StopSignalsInstall(void) {
  pthread_once(&gStopWakeOnce, StopWakeMake);
  for (int s : kStopSignals) {
    struct sigaction previous{};
    // A signal the starter ignores (nohup) stays ignored.
    if (sigaction(s, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    struct sigaction action{};
    action.sa_handler = StopHandler;
    sigemptyset(&action.sa_mask);
    // Calls restart: the launch road's reads and waits of other parties
    // have bounds of their own and look at the stop. The one call that
    // could wait for ever on another party, a console write to a pipe
    // nobody reads, waits for room in steps that look at the stop (Log.cpp).
    action.sa_flags = SA_RESTART;
    sigaction(s, &action, nullptr);
  }
  struct sigaction size{};
  size.sa_handler = FileSizeHandler;
  sigemptyset(&size.sa_mask);
  size.sa_flags = SA_RESTART;
  sigaction(SIGXFSZ, &size, nullptr);
}

int Hrz5_Ki__StopSignal(void) { return StopNumber(); }

void Hrz5_Ki__StopSignalSet(sigset_t* out) {
  sigemptyset(out);
  for (int s : kStopSignals) sigaddset(out, s);
}

// The waiting thread holds no address it looked up (it waits between the
// steps of a task): offline for the wait, it holds back no memory a close
// retires meanwhile, however long it waits (Hrz0_Yx.h, Grace).
int Hrz5_Ki__StopWait(f64 seconds) {
  pthread_once(&gStopWakeOnce, StopWakeMake);
  Hrz0_Yx__GraceOffline();
  timespec end;
  clock_gettime(CLOCK_MONOTONIC, &end);
  const f64 at = (f64)end.tv_sec + (f64)end.tv_nsec * 1e-9 + (seconds > 0 ? seconds : 0);
  end.tv_sec = (time_t)at;
  end.tv_nsec = (long)((at - (f64)end.tv_sec) * 1e9);
  while (!StopNumber()) {
    if (!__atomic_load_n(&gStopWakeReady, __ATOMIC_ACQUIRE)) {
      // No semaphore: the wait can only sleep its time out.
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &end, nullptr) == EINTR && !StopNumber()) {
      }
      break;
    }
    if (sem_clockwait(&gStopWake, CLOCK_MONOTONIC, &end) != 0 && errno == ETIMEDOUT) break;
  }
  Hrz0_Yx__GraceOnline();
  return StopNumber();
}
