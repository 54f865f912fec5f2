// Running programs. No shell is ever involved: a program gets its arguments as
// a vector, so no text (file names, addresses, titles) can turn into commands.
// The command-text form of LAUNCH slot +40 splits fixed texts into words and
// refuses anything that only a shell could give meaning to.
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

static constexpr u32 kShellLog = Orvanta__LogCode(0, 4, 1);  // 33

int Hrz4_Bu__ChildStart(const char* const* argv, int* stdin_write, int* stdout_read, pid_t* out_pid) {
  if (!argv || !argv[0] || !out_pid) return ORV_INVALID;
  int in[2] = {-1, -1}, out[2] = {-1, -1};
  if (stdin_write && pipe2(in, O_CLOEXEC) != 0) return ORV_INVALID;
  if (stdout_read && pipe2(out, O_CLOEXEC) != 0) {
    if (in[0] >= 0) close(in[0]), close(in[1]);
    return ORV_INVALID;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdin_write) posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  if (stdout_read) posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // The child starts with default signal handling whatever the program set.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  int r = posix_spawnp(&pid, argv[0], &actions, &attributes, (char* const*)argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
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

int Hrz4_Bu__ChildWait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// Reads the child's output into out as the runner's contract says: line by
// line, logging each line above level 1, and "..." at the end of a text cut
// short. Output that does not fit is read and dropped, so the child never dies
// of a closed pipe.
static u32 Hrz4_Bu__Capture(HriKx_v* ctx, int level, int descriptor, char* out, u32 out_size) {
  FILE* stream = fdopen(descriptor, "r");
  if (!stream) {
    close(descriptor);
    return 0;
  }
  u32 used = 0;
  if (out && out_size) {
    out[0] = 0;
    i64 room = out_size > 3 ? (i64)out_size - 3 : 0;
    while (room > 1) {
      if (!fgets(out + used, (int)room, stream)) break;
      u32 n = (u32)strlen(out + used);
      if (level > 1) ORV_LOG(ctx, (u32)((level & 7) | 32), "%s", out + used);
      used += n;
      room -= n;
      if (room <= 1) {
        for (u32 i = used >= 3 ? used - 3 : 0; i < used; i++) out[i] = '.';
        break;
      }
    }
    out[used] = 0;
  }
  char drop[4096];
  while (fread(drop, 1, sizeof drop, stream) > 0) {
  }
  fclose(stream);
  return used;
}

int Hrz4_Bu__RunArgv(HriKx_v* ctx, int level, const char* const* argv, char* out, u32 out_size, u32* out_length) {
  fflush(nullptr);
  if (out_length) *out_length = 0;
  if (out && out_size) out[0] = 0;
  int descriptor = -1;
  pid_t pid = -1;
  if (Hrz4_Bu__ChildStart(argv, nullptr, &descriptor, &pid) != ORV_OK) {
    ORV_LOG(ctx, kShellLog, "popen() failed!");
    return 1;
  }
  u32 used = Hrz4_Bu__Capture(ctx, level, descriptor, out, out_size);
  if (out_length) *out_length = (out && out_size) ? used + 1 : 1;
  return Hrz4_Bu__ChildWait(pid);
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
