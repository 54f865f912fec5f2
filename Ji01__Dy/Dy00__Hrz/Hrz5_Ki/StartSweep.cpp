// The start's sweep of the journals a kill left (Hra6_Ku__JournalSweep) asks
// the file system of each journal's file, and a network share whose server is
// gone, or a disk whose backing file lies on one, never answers: its request
// sleeps in the kernel, where no stop signal reaches it. So the sweep runs in
// a child process and the start waits for it a bounded time and until a stop
// signal; then the child is killed (a FUSE request waits killably until its
// server has read it) and the start goes on without it (after a stop, to its
// orderly end, as from any other step of the start). A killed child is never
// waited for past a short grace: one stuck for good in a request its server
// read stays behind (reaped at the program's end, by whoever reaps orphans),
// and holds nothing of the start's.
//
// The journal's locks are open-file-description locks on the files
// themselves, so the child's play-back meets the program's own reads and
// commits as another process's would, and a kill anywhere in the sweep leaves
// what a kill leaves: the journal, played at its file's next open. What the
// sweep did not reach stays for the file's next open in the same way.
//
// The start is single-threaded here (its first thread comes after the log),
// so the child may allocate and run the file layer after its fork.
#include "Hra6_Ku.h"
#include "Hre5_Kwy.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

// How long the start waits for a killed child to end before it leaves it:
// one in a killable wait is gone at once, one in a request its server read
// never is.
constexpr f64 kKilledGrace = 0.25;
// How often the wait looks at the stop signal it may not be woken by (one
// another thread of the process took).
constexpr f64 kStopLook = 0.1;
// The child's exit status for a sweep that failed with an error it did not
// name (0, or one too large for an exit status).
constexpr int kErrorUnnamed = 255;

f64 Now(void) {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (f64)t.tv_sec + (f64)t.tv_nsec * 1e-9;
}

timespec Span(f64 seconds) {
  if (seconds < 0) seconds = 0;
  timespec t;
  t.tv_sec = (time_t)seconds;
  t.tv_nsec = (long)((seconds - (f64)t.tv_sec) * 1e9);
  return t;
}

[[noreturn]] void ChildEnd(int error) { _exit(error > 0 && error < kErrorUnnamed ? error : kErrorUnnamed); }

// The child: it holds nothing of the start's before it asks any file system
// (the instance's locks, the start's output, which a reader may wait on to
// end), and dies with the start.
[[noreturn]] void SweepChild(pid_t start) {
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != start) _exit(kErrorUnnamed);
  Hrz5_Ki__SingleInstanceLetGo();
  const int none = open("/dev/null", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (none < 0) ChildEnd(errno);
  for (int fd = 0; fd < 3; ++fd)
    if (dup2(none, fd) < 0) ChildEnd(errno);
  // Every other descriptor: a copy of one the start closes later must not
  // keep its file, pipe or lock alive in a child that lives on.
  if (close_range(3, ~0u, 0) != 0) ChildEnd(errno);
  if (Hra6_Ku__JournalSweep() == 0) _exit(0);
  ChildEnd(errno);
}

// Whether the child has ended, within `seconds`: its end read into run.
bool Reaped(pid_t pid, int exits, f64 seconds, Hrz5_Ki__SweepRun* run) {
  pollfd p{exits, POLLIN, 0};
  const timespec t = Span(seconds);
  if (ppoll(&p, 1, &t, nullptr) <= 0) return false;
  siginfo_t info{};
  if (waitid(P_PID, (id_t)pid, &info, WEXITED | WNOHANG) != 0 || info.si_pid != pid) return false;
  if (info.si_code == CLD_EXITED && info.si_status == 0) {
    run->Result = HRZ5_SWEEP_DONE;
  } else if (info.si_code == CLD_EXITED) {
    run->Result = HRZ5_SWEEP_FAILED;
    run->Error = info.si_status == kErrorUnnamed ? 0 : info.si_status;
  } else {
    run->Result = HRZ5_SWEEP_FAILED;
    run->Signal = info.si_status;
  }
  return true;
}

// The child killed, and reaped if it ends within the grace; else left.
void Kill(pid_t pid, int exits, Hrz5_Ki__SweepRun* run) {
  kill(pid, SIGKILL);
  Hrz5_Ki__SweepRun ended{};
  if (exits < 0 || !Reaped(pid, exits, kKilledGrace, &ended)) run->Left = pid;
}

}  // namespace

Hrz5_Ki__SweepRun Hrz5_Ki__JournalSweepBounded(f64 seconds) {
  Hrz5_Ki__SweepRun run{HRZ5_SWEEP_NOT_RUN, 0, 0, -1};
  if (const int s = Hrz5_Ki__StopSignal()) {
    run.Result = HRZ5_SWEEP_STOPPED;
    run.Signal = s;
    return run;
  }
  const f64 end = Now() + seconds;
  // A starter that ignores SIGCHLD has the kernel reap the child unasked,
  // and its answer with it: the default holds for the wait, and the
  // starter's comes back after it (a child left then is reaped at its end).
  struct sigaction reaped {}, starters {};
  reaped.sa_handler = SIG_DFL;
  sigemptyset(&reaped.sa_mask);
  const bool unasked = sigaction(SIGCHLD, nullptr, &starters) == 0 &&
                       (starters.sa_handler == SIG_IGN || (starters.sa_flags & SA_NOCLDWAIT));
  if (unasked) sigaction(SIGCHLD, &reaped, nullptr);
  const pid_t start = getpid();
  const pid_t pid = fork();
  const int exits = pid > 0 ? (int)syscall(SYS_pidfd_open, pid, 0) : -1;
  if (pid == 0) SweepChild(start);
  if (exits < 0) {
    run.Error = errno;
    if (pid > 0) Kill(pid, -1, &run);
    if (unasked) sigaction(SIGCHLD, &starters, nullptr);
    return run;
  }
  // The stop signals are let in only inside the wait, so that one coming
  // between the look at the stop and the wait ends the wait at once.
  sigset_t stops, before;
  Hrz5_Ki__StopSignalSet(&stops);
  pthread_sigmask(SIG_BLOCK, &stops, &before);
  for (;;) {
    if (const int s = Hrz5_Ki__StopSignal()) {
      run.Result = HRZ5_SWEEP_STOPPED;
      run.Signal = s;
      break;
    }
    const f64 left = end - Now();
    if (left <= 0) {
      run.Result = HRZ5_SWEEP_UNFINISHED;
      break;
    }
    pollfd p{exits, POLLIN, 0};
    const timespec t = Span(left < kStopLook ? left : kStopLook);
    const int n = ppoll(&p, 1, &t, &before);
    if (n > 0 && Reaped(pid, exits, 0, &run)) break;
    // A wait that cannot be made sleeps its step instead.
    if (n < 0 && errno != EINTR) nanosleep(&t, nullptr);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (run.Result == HRZ5_SWEEP_STOPPED || run.Result == HRZ5_SWEEP_UNFINISHED) Kill(pid, exits, &run);
  close(exits);
  if (unasked) sigaction(SIGCHLD, &starters, nullptr);
  return run;
}

void Hrz5_Ki__StartSweep(void) {
  const Hrz5_Ki__SweepRun run = Hrz5_Ki__JournalSweepBounded(HRZ5_SWEEP_SECONDS);
  static constexpr char kLeft[] = "the journals it did not settle stay for their files' next opens";
  char room[256];
  const char* reason = run.Error ? Hre5_Kwy__ErrorReason(run.Error, room, sizeof room) : "";
  switch (run.Result) {
    case HRZ5_SWEEP_DONE:
      return;
    case HRZ5_SWEEP_FAILED:
      if (run.Signal)
        ORV_PRINT("\nThe journals' sweep ended by SIG%s; %s.", sigabbrev_np(run.Signal), kLeft);
      else if (run.Error)
        ORV_PRINT("\nThe journals' sweep failed: %s; %s.", reason, kLeft);
      else
        ORV_PRINT("\nThe journals' sweep failed; %s.", kLeft);
      return;
    case HRZ5_SWEEP_UNFINISHED:
      ORV_PRINT("\nThe journals' sweep did not end within %.0f s (a file system that does not answer); %s.",
                HRZ5_SWEEP_SECONDS, kLeft);
      return;
    case HRZ5_SWEEP_NOT_RUN:
      ORV_PRINT("\nThe journals' sweep could not be run: %s; %s.", reason, kLeft);
      return;
    case HRZ5_SWEEP_STOPPED:
      // The start goes on to its orderly end, which the stop takes as at
      // any other step of the start (a task's line, the log's last line).
      ORV_PRINT("\nThe journals' sweep was cut short by SIG%s; %s.", sigabbrev_np(run.Signal), kLeft);
      return;
  }
}
