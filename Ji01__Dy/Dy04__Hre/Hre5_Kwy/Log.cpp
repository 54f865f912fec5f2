#include "Hre5_Kwy.h"
#include "Hra6_Ku.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "Hrx5_Ji.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"
#include "RecordStore.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const Hre5_Kwy__LevelColours[8] = {"1;93;40", "1;96;40", "1;97;40", "34;103",
                                               "1;97;44", "1;97;45", "34;107", "1;97;41"};
pthread_mutex_t Hre5_Kwy__PrintMutex = PTHREAD_MUTEX_INITIALIZER;

static constexpr u32 kMessageSize = 32 * 1024;
static constexpr u32 kLineSize = 64 * 1024;
static constexpr u32 kMessageKeep = 32762;  // of a log message
static constexpr u32 kPrintKeep = 65529;    // of a console print or fatal text

// A text longer than keep + 3 characters keeps its first keep characters and
// " ..."; out must hold keep + 5 bytes.
u32 Hre5_Kwy__FormatMessage(char* out, u32 keep, const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  u64 n = Hre7_Me__FormatLength_v(out, keep + 4, format, copy);
  va_end(copy);
  if (n > keep + 3) {
    memcpy(out + keep, " ...", 5);
    return keep + 4;
  }
  return (u32)n;
}

// The last byte given to the console ('\n' before the first), so that the
// program's console output can end with a line feed.
static char g_console_last = '\n';

// The console may be a pipe nobody reads (a reader that stopped, a pipe of
// one page): a write there waits for ever, and no stop signal would end it
// (the runtime takes the stop signals on a thread of its own, and a handler
// that restarts calls would only write again). So a pipe is written through
// an open file of its own that never waits (reopened by its /proc link: the
// flag on the descriptors the program shares with its starter stays as it
// was), taking whatever room the pipe has, and the wait for more room is a
// poll in steps; anything else first waits for room in steps, each piece no
// longer than the room a ready file surely has. Once
// a stop is noted and the console has no room for two seconds, its output is
// dropped for the rest of the run: its descriptors (those of the same file)
// are put on /dev/null, so that nothing the shut-down writes there (the last
// lines, the colour reset, the exit's flush) waits again. The log file still
// gets every line. One writer at a time, so that pieces of two lines never
// interleave.
static constexpr int kConsoleStepMs = 100;
static constexpr int kConsoleStopSteps = 20;  // a reader slow after the stop still gets the last lines
static pthread_mutex_t g_console_mutex = PTHREAD_MUTEX_INITIALIZER;
static int g_console_dropped = 0;

static bool SameFile(int a, int b) {
  struct stat x, y;
  return a >= 0 && b >= 0 && fstat(a, &x) == 0 && fstat(b, &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// The console pipe's open file of its own that never waits, and the pipe it
// is of (under g_console_mutex).
static int g_console_no_wait = -1;
static dev_t g_no_wait_device;
static ino_t g_no_wait_inode;

// A descriptor of fd's pipe that never waits: -1 where fd is no pipe or none
// can be had (no /proc, no reader left): the steps' poll then bounds the
// wait. Under g_console_mutex.
static int ConsoleNoWait(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return -1;
  if (g_console_no_wait >= 0 && g_no_wait_device == st.st_dev && g_no_wait_inode == st.st_ino) return g_console_no_wait;
  if (g_console_no_wait >= 0) close(g_console_no_wait);
  g_console_no_wait = -1;
  char link[32];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const int own = open(link, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat is;
  if (own >= 0 && (fstat(own, &is) != 0 || is.st_dev != st.st_dev || is.st_ino != st.st_ino)) {
    close(own);
    return -1;
  }
  if (own < 0) return -1;
  g_console_no_wait = own;
  g_no_wait_device = st.st_dev;
  g_no_wait_inode = st.st_ino;
  return own;
}

// Under g_console_mutex.
static void ConsoleDrop(int blocked) {
  __atomic_store_n(&g_console_dropped, 1, __ATOMIC_RELAXED);
  // The pipe's own open file goes too: a reader waiting for the end of the
  // output sees it once the program's last writer is gone.
  if (g_console_no_wait >= 0) close(g_console_no_wait);
  g_console_no_wait = -1;
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;  // the flag alone keeps the program's own lines away
  const int descriptors[] = {SyKi_l.StdCapture.OutSaved, SyKi_l.StdCapture.ErrSaved, 1, 2};
  bool same[4];
  for (int i = 0; i < 4; ++i) same[i] = descriptors[i] > 0 && descriptors[i] != null && SameFile(descriptors[i], blocked);
  for (int i = 0; i < 4; ++i)
    if (same[i]) dup2(null, descriptors[i]);
  close(null);
}

// Under g_console_mutex.
static void ConsoleOut(int fd, const char* text, size_t left) {
  int idle = 0;  // steps without room since a stop was noted
  while (left > 0 && !__atomic_load_n(&g_console_dropped, __ATOMIC_RELAXED)) {
    pollfd room{fd, POLLOUT, 0};
    const bool stopped = Hrz5_Ki__StopSignal() != 0;
    const int own = ConsoleNoWait(fd);
    if (own >= 0) {
      const ssize_t w = write(own, text, left);
      if (w > 0) {
        idle = 0;
        text += w;
        left -= (size_t)w;
        continue;
      }
      if (w == 0 || (errno != EAGAIN && errno != EINTR)) return;
      // No room: wait for some, a step at a time.
      if (poll(&room, 1, kConsoleStepMs) == 0 && stopped && ++idle >= kConsoleStopSteps) ConsoleDrop(fd);
      continue;
    }
    const int ready = poll(&room, 1, kConsoleStepMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      if (stopped && ++idle >= kConsoleStopSteps) ConsoleDrop(fd);
      continue;
    }
    idle = 0;
    // A poll that failed otherwise (no memory) leaves the write to say what
    // the descriptor does.
    const ssize_t w = write(fd, text, left < PIPE_BUF ? left : PIPE_BUF);
    if (w < 0 && (errno == EINTR || errno == EAGAIN)) continue;  // another writer took the room: wait again
    if (w <= 0) return;
    text += w;
    left -= (size_t)w;
  }
}

// While stdout is captured into a pipe, console lines go to the saved
// descriptor so the log never feeds itself.
static void ConsoleWriteBytes(const char* text, size_t left) {
  if (left) __atomic_store_n(&g_console_last, text[left - 1], __ATOMIC_RELAXED);
  pthread_mutex_lock(&g_console_mutex);
  const int saved = SyKi_l.StdCapture.OutSaved;
  ConsoleOut(SyKi_l.StdCapture.OutRead > 0 && saved > 0 ? saved : 1, text, left);
  pthread_mutex_unlock(&g_console_mutex);
}

static void ConsoleWrite(const char* text) { ConsoleWriteBytes(text, strlen(text)); }

// A print's text after escaping can outgrow any one buffer: it goes out in
// pieces.
static void ConsoleWriteEscaped(const char* text) {
  char piece[4096];
  while (*text) {
    u32 used = 0;
    const u32 n = Hre5_Kwy__ConsoleEscape(piece, sizeof piece, text, &used);
    if (used == 0) return;
    ConsoleWriteBytes(piece, n);
    text += used;
  }
}

void Hre5_Kwy__ConsolePuts(const char* text) { ConsoleWrite(text); }

void Hre5_Kwy__ConsoleEnd(void) {
  if (__atomic_exchange_n(&g_console_last, '\n', __ATOMIC_RELAXED) != '\n') ConsoleWriteBytes("\n", 1);
}

void Hre5_Kwy__SmaHe__ChyKeDru__KoRi(const char* format, ...) {
  char text[kLineSize];
  va_list args;
  va_start(args, format);
  pthread_mutex_lock(&Hre5_Kwy__PrintMutex);
  Hre5_Kwy__FormatMessage(text, kPrintKeep, format, args);
  pthread_mutex_unlock(&Hre5_Kwy__PrintMutex);
  va_end(args);
  ConsoleWriteEscaped(text);
}

// The line's own colours are written as they are; only its text is escaped.
// A text too long for the line is cut, and the colour reset still ends it.
u32 Hre5_Kwy__ConsoleLine(char* out, u32 size, HriKx_v*, u32 code, u32 sequence, const char* text) {
  static constexpr char kReset[] = "\033[0m";
  if (size < sizeof kReset) {
    if (size) out[0] = 0;
    return size ? 1 : 0;
  }
  u32 level = code & 7, module = (code >> 3) & 7, group = (code >> 6) & 7;
  const u32 room = size - (sizeof kReset - 1);
  u32 n = Utf8_ChyBry__Fo_wu(out, room, "\n#%03d_[ \033[%sm%s:%s_%d:%d\033[%sm @ %s%d:%s%d ] \033[%sm", (int)sequence,
                             "1;35;40", "Wz", "Nz", 0, 0, "1;92;40", Hrx5_Ji__SyTz_vkutf8[group], (int)module,
                             Hra6_Ku__SmuVa_vkutf8[level], (int)level, Hre5_Kwy__LevelColours[level]) - 1;
  n += Hre5_Kwy__ConsoleEscape(out + n, room - n, text, nullptr);
  memcpy(out + n, kReset, sizeof kReset);
  return n + sizeof kReset;
}

u32 Hre5_Kwy__FileRecord(char* out, u32 size, HriKx_v* ctx, u32 code, u32 sequence, f64 seconds, const char* text) {
  u32 level = code & 7;
  int context_word = ctx ? *(const i32*)ctx : 0;
  u32 n = Utf8_ChyBry__Fo_wu(out, size, "%06X, #%03u, %_$$1.1fs, %s_%u, %s, %d, ----, %s\n", 0u, sequence, seconds,
                             Hra6_Ku__SmuVa__KuEN_vkutf8[level], level, Hrx5_Ji__SyNy__KuEN_vkutf8[(code >> 3) & 63],
                             context_word, text) - 1;
  Utf8_ChyBry__Fo_wu(out, 7, "%06X", n);
  out[6] = ',';
  return n;
}

void Hre5_Kwy__ConsoleFatalLine(HriKx_v* ctx, u32 code, u32 sequence, const char* text) {
  char line[kLineSize];
  Hre5_Kwy__ConsoleLine(line, kLineSize - 1, ctx, code, sequence, text);
  ConsoleWrite(line);
}

// The repeat windows of the console and the log file, and the order of their
// writes: one line at a time, so that a summary lands next to what it counts.
// Nothing under this lock logs; a failed file write only prints.
static pthread_mutex_t g_repeat_mutex = PTHREAD_MUTEX_INITIALIZER;
static Hre5_Kwy__RepeatWindow g_console_repeats, g_file_repeats;
static FILE* g_file_of_repeats = nullptr;  // the log file g_file_repeats belongs to
static char g_summary[HRE5_REPEAT_SUMMARY];
static char g_line[kLineSize];

static void ConsoleRecord(const Hre5_Kwy__RepeatLine& l) {
  Hre5_Kwy__ConsoleLine(g_line, kLineSize - 1, nullptr, l.Code, l.Sequence, l.Text);
  ConsoleWrite(g_line);
}

static void FileRecord(FILE* file, const Hre5_Kwy__RepeatLine& l) {
  i32 context = l.Context;
  u32 n = Hre5_Kwy__FileRecord(g_line, kLineSize, context ? (HriKx_v*)&context : nullptr, l.Code, l.Sequence,
                               l.Seconds, l.Text);
  bool written = fwrite(g_line, 1, n, file) == n;
  if (fflush(file) != 0 || !written) Hre5_Kwy__LogFileFailed(errno);
}

// Under g_repeat_mutex.
static void FileRepeatsFor(FILE* file) {
  if (file == g_file_of_repeats) return;
  Hre5_Kwy__RepeatReset(&g_file_repeats);  // a new file: its lines are not the old one's
  g_file_of_repeats = file;
}

static f64 SinceStart() { return SyKi_l.MoDz ? SyKi_l.MoDz->SinceStart() : 0.0; }

// The open log file: its open publishes it whole, its close takes it away
// under g_repeat_mutex, so a writer under the lock keeps it to the end of
// its line; a reader without the lock only asks whether there is one.
static FILE* LogFile() { return __atomic_load_n(&SyKi_l.LogFile, __ATOMIC_ACQUIRE); }

// Under g_repeat_mutex.
static void RepeatsFlushLocked(f64 seconds, u32 forget) {
  Hre5_Kwy__RepeatLine summary;
  if (Hre5_Kwy__RepeatFlush(&g_console_repeats, seconds, &summary, g_summary)) ConsoleRecord(summary);
  FILE* file = LogFile();
  if (file) {
    FileRepeatsFor(file);
    if (Hre5_Kwy__RepeatFlush(&g_file_repeats, seconds, &summary, g_summary)) FileRecord(file, summary);
  }
  // The next file may be given the same FILE address: forget this one now.
  if (forget) {
    FileRepeatsFor(nullptr);
    Hre5_Kwy__RepeatReset(&g_console_repeats);
  }
}

void Hre5_Kwy__LogRepeatsFlush(u32 forget) {
  pthread_mutex_lock(&g_repeat_mutex);
  RepeatsFlushLocked(SinceStart(), forget);
  pthread_mutex_unlock(&g_repeat_mutex);
}

// The windows hold lines by the numbers they were written with: once the
// numbers start again, those would name other lines.
void Hre5_Kwy__LogSequenceRestart(void) {
  pthread_mutex_lock(&g_repeat_mutex);
  RepeatsFlushLocked(SinceStart(), 1);
  __atomic_store_n(&SyKi_l.LogSequence, 0u, __ATOMIC_SEQ_CST);
  pthread_mutex_unlock(&g_repeat_mutex);
}

// Under g_repeat_mutex: the line takes its number and goes to the ring and
// to the console's and the log file's repeat windows. Taken under the lock,
// the numbers follow the order of the writes.
static void WriteLocked(HriKx_v* ctx, Hre5_Kwy__RepeatLine& line) {
  line.Sequence = __atomic_add_fetch(&SyKi_l.LogSequence, 1, __ATOMIC_SEQ_CST);
  if (__atomic_load_n(&SyKi_l.LogRing, __ATOMIC_RELAXED) != nullptr)
    Hre5_Kwy__RingWrite(ctx, line.Code, line.Sequence, (f32)line.Seconds, line.Text);
  Hre5_Kwy__RepeatLine summary;
  u32 said = Hre5_Kwy__RepeatOffer(&g_console_repeats, &line, &summary, g_summary);
  if (said & HRE5_REPEAT_SUMMARISE) ConsoleRecord(summary);
  if (said & HRE5_REPEAT_WRITE) ConsoleRecord(line);
  if (FILE* file = LogFile()) {
    FileRepeatsFor(file);
    said = Hre5_Kwy__RepeatOffer(&g_file_repeats, &line, &summary, g_summary);
    if (said & HRE5_REPEAT_SUMMARISE) FileRecord(file, summary);
    if (said & HRE5_REPEAT_WRITE) FileRecord(file, line);
  }
}

// The flood limit of the log's lines, under g_repeat_mutex.
static Hre5_Kwy__LogLimit g_limit;

static f64 Monotonic() { return SyKi_l.MoDz ? SyKi_l.MoDz->Monotonic() : Hrz0_Yx__GiKaBz__GiPa_df__KoRi(); }

// Under g_repeat_mutex: once the window has ended (or with force), one line
// for each code with held-back lines, at that code.
static void LimitRollLocked(f64 seconds, u32 force) {
  u32 held[HRE5_LIMIT_CODES];
  f64 length = 0;
  if (!Hre5_Kwy__LimitRoll(&g_limit, Monotonic(), force, held, &length)) return;
  char text[HRE5_LIMIT_SUMMARY];
  for (u32 code = 0; code < HRE5_LIMIT_CODES; ++code) {
    if (!held[code]) continue;
    Hre5_Kwy__LimitSummary(text, sizeof text, code, held[code], length);
    Hre5_Kwy__RepeatLine line{code, 0, 0, seconds, text};
    WriteLocked(nullptr, line);
  }
}

void Hre5_Kwy__LogLimitFlush(void) {
  pthread_mutex_lock(&g_repeat_mutex);
  LimitRollLocked(SinceStart(), 1);
  pthread_mutex_unlock(&g_repeat_mutex);
}

// A line of the log; with last, the log file's last line, which takes the file
// away in the same hold of the lock: a line logged beside it comes before
// the held-back counts, the repeat summaries and the line, or after the file
// is gone.
static FILE* LogLine(HriKx_v* ctx, u32 code, u32 last, const char* format, va_list args) {
  code &= 0x1FF;
  if (!LogFile()) Hre5_Kwy__SmaHe__ChyKeDru__KoRi("\nLOG *when* CLOSED!");

  char message[kMessageSize];
  Hre5_Kwy__FormatMessage(message, kMessageKeep, format, args);

  const f64 seconds = SinceStart();
  FILE* taken = nullptr;
  pthread_mutex_lock(&g_repeat_mutex);
  LimitRollLocked(seconds, last);  // at the last line a new window lets it through
  Hre5_Kwy__RepeatLine line{code, 0, ctx ? *(const i32*)ctx : 0, seconds, message};
  if (last) {
    // A run of repeats may go on past new lines: its counts come out before
    // the last line, and the emptied windows write that line whatever it is.
    RepeatsFlushLocked(seconds, 1);
    WriteLocked(ctx, line);
    taken = __atomic_exchange_n(&SyKi_l.LogFile, nullptr, __ATOMIC_ACQ_REL);
    RepeatsFlushLocked(seconds, 1);  // nothing counted since: only forgets the file
  } else if (Hre5_Kwy__RepeatKnown(&g_console_repeats, &line) || Hre5_Kwy__LimitAdmit(&g_limit, code)) {
    // A repeat is counted by the repeat windows and takes no burst.
    WriteLocked(ctx, line);
  }
  pthread_mutex_unlock(&g_repeat_mutex);
  return taken;
}

void Hre5_Kwy__SmaDx__ChyKeDru__KoRi(HriKx_v* ctx, u32 code, const char* format, ...) {
  va_list args;
  va_start(args, format);
  LogLine(ctx, code, 0, format, args);
  va_end(args);
}

FILE* Hre5_Kwy__LogFileLast(HriKx_v* ctx, u32 code, const char* format, ...) {
  va_list args;
  va_start(args, format);
  FILE* file = LogLine(ctx, code, 1, format, args);
  va_end(args);
  return file;
}

// One report ends the process: a second brain that fails meanwhile waits in
// the hold for the end, and a failure inside the shut-down itself (the alert,
// the launch close, the exit handlers) writes its line and exits at once
// rather than close again what is half closed.
//
// A thread that met damage in a store the open accepted fails where the
// damaged block was wanted, often far from the load: that store is set aside
// at the shut-down, so the report is an error line and the caller goes on
// along its failure path, as it does when the fatal slot returns.
void Hre5_Kwy__SmaTrx__NxGriHo__KoRi(int fatal, HriKx_v* ctx, u32 code, u32 sub_code, const char* format, ...) {
  if (!fatal) return;
  if (Hrx2_Tz__TxKu__DamageMetHere()) {
    char message[kMessageSize];
    va_list args;
    va_start(args, format);
    Hre5_Kwy__FormatMessage(message, kMessageKeep, format, args);
    va_end(args);
    Hre5_Kwy__SmaDx__ChyKeDru__KoRi(ctx, (code & ~7u) | 7u, "After store damage: %s", message);
    return;
  }
  const u32 first = Hrz5_Ki__StopHold();
  static char text[kLineSize];  // the shut-down below runs deep; keep this off the stack
  va_list args;
  va_start(args, format);
  Hre5_Kwy__FormatMessage(text, kPrintKeep, format, args);
  va_end(args);
  // A brain whose allocation failed carries the shortage as its status to
  // where it gives up, often far from the allocation, in words of its own:
  // the report says what it was, and the make's line with it.
  if (ctx && ctx->Status == ORV_ALLOC_FAILED) {
    const size_t n = strnlen(text, kPrintKeep);
    snprintf(text + n, sizeof text - n, " (the program ran short of memory: %s)", strerror(ENOMEM));
  }
  Hre5_Kwy__ConsoleFatalLine(ctx, code & 0x1FF, 0, text);
  if (!first) {
    fflush(nullptr);
    _exit(255);
  }
  // A make says why it was not made on its own line, as when it fails on
  // its own; before the box, which may wait for the user.
  Hrz5_Ki__MakeFatal(text);
  if (SyKi_l.MoDz && SyKi_l.MoDz->Alert)
    SyKi_l.MoDz->Alert(ctx, "Orvanta ERROR: Please Read!", text, "Open Web Help & Quit", "Accept & Quit", nullptr,
                       "https://orvanta.invalid/Trx__HrzBy.html");
  Hrz5_Ki__LaunchClose(ctx);
  exit(-1);
}
