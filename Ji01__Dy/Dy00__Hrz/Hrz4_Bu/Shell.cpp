// Running programs. No shell is ever involved: a program gets its arguments as
// a vector, so no text (file names, addresses, titles) can turn into commands.
// The command-text form of LAUNCH slot +40 splits fixed texts into words and
// refuses anything that only a shell could give meaning to.
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static constexpr u32 kShellLog = Orvanta__LogCode(0, 4, 1);  // 33

// The environment a child gets: the program's, with each of the setting's
// "NAME=value" entries in place of NAME's (added when NAME is unset). Null
// when nothing changes it; the caller frees a new one.
static char** ChildEnvironment(const Hrz4_Bu__ChildSetting* setting, bool* made) {
  *made = false;
  u32 changes = 0;
  for (u32 i = 0; setting && i < HRZ4_CHILD_VARIABLES; ++i) changes += setting->Variables[i] ? 1 : 0;
  if (!changes) return environ;
  u32 count = 0;
  while (environ[count]) ++count;
  char** out = (char**)malloc((count + changes + 1) * sizeof(char*));
  if (!out) return nullptr;
  u32 n = 0;
  for (u32 e = 0; e < count; ++e) {
    bool replaced = false;
    for (u32 i = 0; i < HRZ4_CHILD_VARIABLES && !replaced; ++i) {
      const char* v = setting->Variables[i];
      const char* equal = v ? strchr(v, '=') : nullptr;
      replaced = equal && strncmp(environ[e], v, (size_t)(equal - v) + 1) == 0;
    }
    if (!replaced) out[n++] = environ[e];
  }
  for (u32 i = 0; i < HRZ4_CHILD_VARIABLES; ++i)
    if (setting->Variables[i]) out[n++] = (char*)setting->Variables[i];
  out[n] = nullptr;
  *made = true;
  return out;
}

// Every child starts in a process group of its own, so that a stop can end
// it with all it started; with its input on /dev/null unless the caller
// writes it (a group that is not the terminal's own must not read it).
static int ChildSpawn(const char* const* argv, const Hrz4_Bu__ChildSetting* setting, int* stdin_write,
                      int* stdout_read, pid_t* out_pid) {
  if (!argv || !argv[0] || !out_pid) return ORV_INVALID;
  int in[2] = {-1, -1}, out[2] = {-1, -1};
  if (stdin_write && pipe2(in, O_CLOEXEC) != 0) return ORV_INVALID;
  if (stdout_read && pipe2(out, O_CLOEXEC) != 0) {
    if (in[0] >= 0) close(in[0]), close(in[1]);
    return ORV_INVALID;
  }
  // The passed descriptors first go above the numbers they take in the
  // child: one numbered where another is to go would be overwritten before
  // its own turn.
  const u32 passed = setting ? (setting->PassedCount < HRZ4_CHILD_PASSED ? setting->PassedCount : HRZ4_CHILD_PASSED) : 0;
  int high[HRZ4_CHILD_PASSED];
  for (u32 i = 0; i < passed; ++i) {
    high[i] = fcntl(setting->Passed[i], F_DUPFD_CLOEXEC, 3 + (int)HRZ4_CHILD_PASSED);
    if (high[i] >= 0) continue;
    while (i > 0) close(high[--i]);
    if (in[0] >= 0) close(in[0]), close(in[1]);
    if (out[0] >= 0) close(out[0]), close(out[1]);
    return ORV_NOT_FOUND;
  }
  bool made = false;
  char** environment = ChildEnvironment(setting, &made);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdin_write)
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (stdout_read) posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  for (u32 i = 0; i < passed; ++i) posix_spawn_file_actions_adddup2(&actions, high[i], 3 + (int)i);
  if (setting && setting->Folder) posix_spawn_file_actions_addchdir_np(&actions, setting->Folder);
  // The child starts with default signal handling whatever the program set.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  pid_t pid = -1;
  int r = environment ? posix_spawnp(&pid, argv[0], &actions, &attributes, (char* const*)argv, environment) : ENOMEM;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  for (u32 i = 0; i < passed; ++i) close(high[i]);
  if (made) free(environment);
  if (stdin_write) close(in[0]);
  if (stdout_read) close(out[1]);
  if (r != 0) {
    if (stdin_write) close(in[1]);
    if (stdout_read) close(out[0]);
    return ORV_NOT_FOUND;
  }
  if (stdin_write) *stdin_write = in[1];
  if (stdout_read) *stdout_read = out[0];
  *out_pid = pid;
  return ORV_OK;
}

bool Hrz4_Bu__ProgramFound(const char* name) {
  if (!name || !*name) return false;
  if (strchr(name, '/')) return access(name, X_OK) == 0;
  const char* path = getenv("PATH");
  if (!path) path = "/bin:/usr/bin";  // the C library's search without PATH
  char candidate[4096];
  for (const char* at = path;; ++at) {
    const char* end = strchrnul(at, ':');
    const int n = (int)(end - at);
    if (snprintf(candidate, sizeof candidate, "%.*s%s%s", n, n ? at : ".", "/", name) < (int)sizeof candidate &&
        access(candidate, X_OK) == 0)
      return true;
    if (!*end) return false;
    at = end;
  }
}

int Hrz4_Bu__ChildStart(const char* const* argv, int* stdin_write, int* stdout_read, pid_t* out_pid) {
  return ChildSpawn(argv, nullptr, stdin_write, stdout_read, out_pid);
}

// How often a wait for a child looks whether a stop signal came.
static constexpr int kStopLookMs = 100;

static f64 Monotonic(void) {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (f64)t.tv_sec + (f64)t.tv_nsec * 1e-9;
}

// A wait for one child: its process group is killed when a stop signal comes
// or its bound passes, and the wait goes on only for the group's leader. The
// child's exit is seen through its pid descriptor (or, without one, by a
// look every few milliseconds) without reaping it: a tool that exits while a
// program it started still holds its output ends the reading.
struct ChildWatch {
  pid_t Pid;
  int Exits;      // its pid descriptor, or -1
  f64 Deadline;   // monotonic seconds, 0 for none
  bool (*Keeps)(void*);  // the caller's watch, or null
  void* KeepsData;
  bool Ended;     // its group was killed
  bool Overran;   // by the bound
  bool Refused;   // by the caller's watch
};

static void WatchOpen(ChildWatch* w, pid_t pid, u32 seconds, const Hrz4_Bu__ChildSetting* setting = nullptr) {
  w->Pid = pid;
  w->Exits = (int)syscall(SYS_pidfd_open, pid, 0);
  w->Deadline = seconds == HRZ4_CHILD_UNBOUNDED ? 0 : Monotonic() + (f64)(seconds ? seconds : HRZ4_CHILD_SECONDS);
  w->Keeps = setting ? setting->Keeps : nullptr;
  w->KeepsData = setting ? setting->KeepsData : nullptr;
  w->Ended = w->Overran = w->Refused = false;
}

static void WatchClose(ChildWatch* w) {
  if (w->Exits >= 0) close(w->Exits);
  w->Exits = -1;
}

static void WatchEnds(ChildWatch* w) {
  if (w->Ended) return;
  const bool overran = w->Deadline > 0 && Monotonic() >= w->Deadline;
  const bool refused = !overran && w->Keeps && !w->Keeps(w->KeepsData);
  if (!overran && !refused && !Hrz5_Ki__StopSignal()) return;
  kill(-w->Pid, SIGKILL);
  w->Ended = true;
  w->Overran = overran;
  w->Refused = refused;
}

// Whether the child has exited (left for the reaping).
static bool Exited(const ChildWatch* w) {
  siginfo_t info{};
  return waitid(P_PID, (id_t)w->Pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == w->Pid;
}

// The poll's timeout: the look's step, or less when the bound comes sooner.
static int WaitMs(const ChildWatch* w) {
  if (w->Deadline <= 0) return kStopLookMs;
  const f64 left = (w->Deadline - Monotonic()) * 1000.0;
  return left <= 0 ? 0 : left < kStopLookMs ? (int)left + 1 : kStopLookMs;
}

enum ReadWait { kReadable, kEndOfReading };

// Waits until descriptor has something to read. The reading ends when the
// child is ended (a stop, its bound) or has exited: what it wrote before its
// exit is still read, and nothing that what it started keeps writing.
static ReadWait ReadableOrEnded(int descriptor, ChildWatch* w, bool* drain) {
  for (;;) {
    WatchEnds(w);
    if (w->Ended) return kEndOfReading;
    if (!*drain && Exited(w)) *drain = true;
    pollfd p[2] = {{descriptor, POLLIN, 0}, {w->Exits, POLLIN, 0}};
    const int n = poll(p, *drain ? 1 : w->Exits >= 0 ? 2 : 1, *drain ? 0 : WaitMs(w));
    if (n < 0 && errno != EINTR) return kReadable;  // the read says what is wrong
    if (n > 0 && p[0].revents) return kReadable;
    if (*drain) return kEndOfReading;
  }
}

// A child that closed its input must not end the program with SIGPIPE, and
// the signal's action is process-wide while other threads write to their own
// pipes: the signal is blocked in this thread only, around the write, and the
// one the failed write raised is taken before the mask is put back.
bool Hrz4_Bu__ChildWrite(int descriptor, const char* text, u32 n) {
  sigset_t pipe_set, old;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_set, &old);
  u32 left = n;
  while (left > 0) {
    const ssize_t written = write(descriptor, text, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    text += written;
    left -= (u32)written;
  }
  // The failed write raised SIGPIPE for this thread alone; a caller that had
  // it blocked already keeps what is pending.
  if (left > 0 && errno == EPIPE && !sigismember(&old, SIGPIPE)) {
    const timespec zero = {0, 0};
    sigtimedwait(&pipe_set, nullptr, &zero);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return left == 0;
}

// Reaps the child, killing its process group first when a stop signal or its
// bound comes while it runs. A killed child is waited for kReapMs more at
// most: one that sleeps where no signal reaches it (a request to a file
// system that stopped answering) would hold the caller for good, so it is
// left unreaped (the process's end hands it over) and answered as what it
// was sent, killed by SIGKILL.
static constexpr int kReapMs = 2000;

static int ChildReap(ChildWatch* w) {
  int status = 0;
  f64 killed_at = 0;
  for (;;) {
    WatchEnds(w);
    if (w->Ended && killed_at == 0) killed_at = Monotonic();
    const pid_t r = waitpid(w->Pid, &status, WNOHANG);
    if (r == w->Pid) break;
    if (r < 0 && errno != EINTR) {
      status = -1;
      break;
    }
    if (r != 0) continue;
    int step = WaitMs(w);
    if (w->Ended) {
      const f64 left = killed_at + kReapMs / 1000.0 - Monotonic();
      if (left <= 0) {
        status = SIGKILL;  // as waitpid reports a child the signal ended
        break;
      }
      step = (int)(left * 1000.0) + 1;
    }
    if (w->Exits >= 0) {
      pollfd p{w->Exits, POLLIN, 0};
      poll(&p, 1, step);
    } else {
      usleep(5000);
    }
  }
  return status;
}

int Hrz4_Bu__ChildWait(pid_t pid) {
  ChildWatch w;
  WatchOpen(&w, pid, HRZ4_CHILD_UNBOUNDED);
  const int status = ChildReap(&w);
  WatchClose(&w);
  return status;
}

// Reads the child's output into out as the runner's contract says: line by
// line (a piece ends at a line feed or where the room left ends it), logging
// each piece above level 1, and "..." at the end of a text cut short. Output
// that does not fit is read and dropped, so the child never dies of a closed
// pipe. The reading ends with the child (above).
static u32 Hrz4_Bu__Capture(HriKx_v* ctx, int level, int descriptor, ChildWatch* w, char* out, u32 out_size) {
  const bool keep = out && out_size;
  if (keep) out[0] = 0;
  i64 room = keep && out_size > 3 ? (i64)out_size - 3 : 0;
  bool full = !keep || room <= 1;
  u32 used = 0, piece = 0;
  auto piece_end = [&]() {
    if (used == piece) return;
    if (level > 1) ORV_LOG(ctx, (u32)((level & 7) | 32), "%.*s", (int)(used - piece), out + piece);
    room -= (i64)(used - piece);
    piece = used;
    if (room <= 1) {
      for (u32 i = used >= 3 ? used - 3 : 0; i < used; i++) out[i] = '.';
      full = true;
    }
  };
  char chunk[4096];
  bool drain = false;
  while (ReadableOrEnded(descriptor, w, &drain) == kReadable) {
    const ssize_t n = read(descriptor, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n && !full; ++i) {
      out[used++] = chunk[i];
      if (chunk[i] == '\n' || (i64)(used - piece) >= room - 1) piece_end();
    }
  }
  if (!full) piece_end();
  if (keep) out[used] = 0;
  close(descriptor);
  return used;
}

int Hrz4_Bu__ChildRun(HriKx_v* ctx, int level, const char* const* argv, const Hrz4_Bu__ChildSetting* setting,
                      char* out, u32 out_size, u32* out_length) {
  fflush(nullptr);
  if (out_length) *out_length = 0;
  if (out && out_size) out[0] = 0;
  int descriptor = -1;
  pid_t pid = -1;
  if (ChildSpawn(argv, setting, nullptr, &descriptor, &pid) != ORV_OK) {
    ORV_LOG(ctx, kShellLog, "popen() failed!");
    return HRZ4_NOT_STARTED;
  }
  const u32 seconds = !setting ? HRZ4_CHILD_UNBOUNDED : setting->Seconds ? setting->Seconds : HRZ4_CHILD_SECONDS;
  ChildWatch w;
  WatchOpen(&w, pid, seconds, setting);
  u32 used = Hrz4_Bu__Capture(ctx, level, descriptor, &w, out, out_size);
  if (out_length) *out_length = (out && out_size) ? used + 1 : 1;
  const int status = ChildReap(&w);
  WatchClose(&w);
  if (w.Overran)
    ORV_LOG(ctx, kShellLog, "%s ended: still running after %u s", argv[0], seconds);
  else if (w.Refused)
    ORV_LOG(ctx, kShellLog, "%s ended: its caller's watch refused what it did", argv[0]);
  else if (w.Ended)
    ORV_LOG(ctx, kShellLog, "%s ended: a stop signal came", argv[0]);
  return status;
}

int Hrz4_Bu__RunArgv(HriKx_v* ctx, int level, const char* const* argv, char* out, u32 out_size, u32* out_length) {
  const int status = Hrz4_Bu__ChildRun(ctx, level, argv, nullptr, out, out_size, out_length);
  return status == HRZ4_NOT_STARTED ? 1 : status;
}

// Splits a fixed command text into words: blanks separate, '...' and "..."
// quote, a backslash outside single quotes escapes one character. Pipes,
// redirections, separators, substitutions, globs and "~" are refused: without a
// shell they would silently mean something else. Returns the word count, or -1.
int Hrz4_Bu__SplitCommand(const char* command, char* buffer, u32 size, const char** words, u32 capacity) {
  if (!command || !buffer || !size || !words || capacity < 2) return -1;
  u32 count = 0, used = 0;
  const char* p = command;
  for (;;) {
    while (*p == ' ' || *p == '\t' || *p == '\n') p++;
    if (!*p) break;
    if (count + 1 >= capacity) return -1;
    words[count++] = buffer + used;
    if (*p == '~') return -1;
    while (*p && *p != ' ' && *p != '\t' && *p != '\n') {
      char c = *p++;
      if (c == '\'') {
        while (*p && *p != '\'') {
          if (used + 1 >= size) return -1;
          buffer[used++] = *p++;
        }
        if (*p++ != '\'') return -1;
      } else if (c == '"') {
        while (*p && *p != '"') {
          if (*p == '\\' && (p[1] == '"' || p[1] == '\\' || p[1] == '$' || p[1] == '`')) p++;
          if (used + 1 >= size) return -1;
          buffer[used++] = *p++;
        }
        if (*p++ != '"') return -1;
      } else if (c == '\\') {
        if (!*p) return -1;
        if (used + 1 >= size) return -1;
        buffer[used++] = *p++;
      } else if (strchr("|&;<>()$`*?[{}", c)) {
        return -1;
      } else {
        if (used + 1 >= size) return -1;
        buffer[used++] = c;
      }
    }
    if (used + 1 >= size) return -1;
    buffer[used++] = 0;
  }
  words[count] = nullptr;
  return (int)count;
}

int Hrz4_Bu__MoTra__Smx_wi__KoRi(HriKx_v* ctx, int level, const char* command, char* out, u32 out_size,
                                 u32* out_length) {
  if (out_length) *out_length = 0;
  if (out && out_size) out[0] = 0;
  const u32 kWordRoom = 65536;
  constexpr u32 kWords = 256;
  char* buffer = (char*)malloc(kWordRoom);
  const char* words[kWords];
  int count = buffer ? Hrz4_Bu__SplitCommand(command, buffer, kWordRoom, words, kWords) : -1;
  if (count <= 0) {
    free(buffer);
    ORV_LOG(ctx, kShellLog, "popen() failed!");
    ORV_LOG(ctx, kShellLog, "Command refused: shell syntax is not run (%s)", command ? command : "(null)");
    if (out_length) *out_length = 1;
    return 1;
  }
  int status = Hrz4_Bu__RunArgv(ctx, level, words, out, out_size, out_length);
  free(buffer);
  return status;
}
