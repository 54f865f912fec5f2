// Each system call of a step failed in turn, as the kernel would fail it: the
// step runs in a child process whose thread is under a seccomp filter that
// hands every file call to a watcher thread of the same child; the watcher
// lets each call through (the kernel makes it) but the n-th, which answers
// the errno given without being made. Real files, real calls, and a failure
// at exactly one of them: the step's other calls see what the kernel says.
//
// A close is never failed: the kernel lets a descriptor go whatever close
// answers, which a refused call could not show.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <stdio.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "HeldLocks.h"
#include "Hra6_Ku.h"
#include "OrvantaTest.h"

namespace orvanta_test {

// The calls a step on files makes: opens, reads, writes, syncs, renames,
// links, removals, looks at a file, locks, seeks, modes and owners, the
// moves of one descriptor onto another, and the asks of a file's and its
// file system's own ids and flags (fstatfs, ioctl).
inline const std::vector<int>& FileCalls() {
  static const std::vector<int> calls = {
      SYS_open,      SYS_openat,    SYS_openat2,   SYS_creat,    SYS_read,      SYS_pread64,  SYS_readv,
      SYS_write,     SYS_pwrite64,  SYS_writev,    SYS_fsync,    SYS_fdatasync, SYS_rename,   SYS_renameat,
      SYS_renameat2, SYS_link,      SYS_linkat,    SYS_unlink,   SYS_unlinkat,  SYS_stat,     SYS_lstat,
      SYS_fstat,     SYS_newfstatat, SYS_statx,    SYS_lseek,    SYS_fcntl,     SYS_flock,    SYS_fchmod,
      SYS_fchmodat,  SYS_fchown,    SYS_fchownat,  SYS_ftruncate, SYS_fallocate, SYS_readlink, SYS_readlinkat,
      SYS_getdents64, SYS_mkdir,    SYS_mkdirat,   SYS_fgetxattr, SYS_fsetxattr, SYS_flistxattr, SYS_dup,
      SYS_dup2,      SYS_dup3,     SYS_fstatfs,  SYS_ioctl};
  return calls;
}

struct CallFault {
  int Answer = -1;      // the step's answer; -1 when the child did not end by itself
  int Calls = 0;        // file calls the step made
  bool Reached = false; // the n-th call came, and failed
  int Failed = -1;      // its call number
  int Signal = 0;       // what ended a child that did not end by itself
  int After = 0;        // what the checks after the step answered (0: held)
  int Failures = 0;     // the calls failed
  pid_t Child = -1;     // the step's process, its session's leader
};

namespace call_faults {

// A record of getdents64 as the kernel lays it out.
struct linux_dirent64_view {
  uint64_t Inode;
  int64_t Offset;
  unsigned short Length;
  unsigned char Type;
  char Name[];
};

struct Watch {
  std::atomic<int> Listener{-1};
  std::atomic<bool> Done{false};
  // The call to fail, counted from 1, and how; moved by the step's own
  // thread (FailNextCalls) while the watcher reads them.
  std::atomic<int> Fail{0};
  std::atomic<int> Error{0};
  bool Kill = false;  // the n-th call is not answered: the child is killed in it
  std::atomic<bool> From{false};  // every call from the Fail-th on fails
  std::atomic<int> Then{0};       // the Then-th call after the Fail-th fails too (0: none)
  std::atomic<int> ThenError{0};
  // Counted by the watcher while the step's other threads may still make
  // calls as the step's own thread reads them.
  std::atomic<int> Seen{0};
  std::atomic<int> FailedCall{-1};
  std::atomic<int> Failures{0};
  // The calls watched (counted and failed): FileCalls() when empty. Set by
  // FailCall's `before`, for a step whose calls of one kind (its reads) are
  // to be failed each in turn without a run for every other call.
  std::vector<int> Only;
  // The failed call, where it is a statx, is answered instead as a file
  // system that keeps no birth time answers it: made, with no birth time
  // in what it gives (set by `before`, as Only).
  bool NoBirth = false;
};

// The one watch of a child (FailCall runs one step per child).
inline Watch& TheWatch() {
  static Watch watch;
  return watch;
}

// Whether a call was made by a sanitizer's own runtime (its probes of
// memory through a pipe, its reports), not by the step: a sanitizer checks
// that such a probe answers as the kernel does, and stops the process on a
// failure the kernel would never give it there. Such a call is let through
// and not counted; an ordinary build has no such runtime.
inline bool SanitizerCall(uint64_t at) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  Dl_info info{};
  return dladdr((void*)(uintptr_t)at, &info) != 0 && info.dli_fname && strstr(info.dli_fname, "san.so");
#else
  (void)at;
  return false;
#endif
}

// Kills every process of session sid but this one (a step's children and
// theirs, which a kill of the step alone would leave holding its pipe or
// its filter's listener), until none is left alive. The step's child runs
// in a session of its own, which no spawn leaves (they make groups of their
// own, not sessions). No allocation: a step may have its memory failed.
inline void SessionKill(pid_t sid) {
  for (bool alive = true; alive;) {
    alive = false;
    const int proc = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0) return;
    char entries[4096];
    for (long got; (got = syscall(SYS_getdents64, proc, entries, sizeof entries)) > 0;) {
      for (long at = 0; at < got;) {
        const auto* e = (const struct linux_dirent64_view*)(entries + at);
        at += e->Length;
        const pid_t pid = (pid_t)atoi(e->Name);
        if (pid <= 0 || pid == getpid()) continue;
        char path[64], stat[512];
        snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        const ssize_t n = read(fd, stat, sizeof stat - 1);
        close(fd);
        if (n <= 0) continue;
        stat[n] = 0;
        // pid (comm) state ppid pgrp session ...: the name may hold anything.
        const char* end = strrchr(stat, ')');
        char state = 0;
        int ppid = 0, group = 0, session = 0;
        if (!end || sscanf(end + 1, " %c %d %d %d", &state, &ppid, &group, &session) != 4) continue;
        if (session != sid || state == 'Z' || state == 'X') continue;
        kill(pid, SIGKILL);
        alive = true;
      }
    }
    close(proc);
    if (alive) sched_yield();  // until each killed one is gone
  }
}

inline void* Watcher(void* data) {
  Watch* w = (Watch*)data;
  int fd;
  while ((fd = w->Listener.load()) < 0) usleep(100);
  for (;;) {
    seccomp_notif req;
    memset(&req, 0, sizeof req);
    // A notification whose caller was killed meanwhile (a program the step
    // started, ended by it) is gone before it is read (ENOENT): the watcher
    // goes on, or every later call of the step would wait for it for good.
    if (ioctl(fd, SECCOMP_IOCTL_NOTIF_RECV, &req) != 0) {
      if (errno == EINTR || errno == ENOENT) continue;
      return nullptr;
    }
    seccomp_notif_resp resp;
    memset(&resp, 0, sizeof resp);
    resp.id = req.id;
    resp.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
    if (!w->Done.load() && !SanitizerCall(req.data.instruction_pointer)) {
      const int seen = ++w->Seen, fail = w->Fail.load(), then = w->Then.load();
      const bool first = w->From ? seen >= fail : seen == fail;
      if (first && w->NoBirth && req.data.nr == SYS_statx) {
        // Made here (this thread shares the step's memory and descriptors,
        // and no filter watches it), then told without the birth time.
        const long made = syscall(SYS_statx, (int)req.data.args[0], (const char*)req.data.args[1],
                                  (int)req.data.args[2], (unsigned)req.data.args[3], (struct statx*)req.data.args[4]);
        resp.flags = 0;
        resp.error = made < 0 ? -errno : 0;
        if (made == 0) {
          struct statx* sx = (struct statx*)req.data.args[4];
          sx->stx_mask &= ~(unsigned)STATX_BTIME;
          memset(&sx->stx_btime, 0, sizeof sx->stx_btime);
        }
        w->FailedCall = req.data.nr;
        ++w->Failures;
      } else if (first || (then > 0 && seen == fail + then)) {
        if (w->Kill) {  // as a power button or the OOM killer ends it, with all it started
          SessionKill(getsid(0));
          kill(getpid(), SIGKILL);
        }
        resp.flags = 0;
        resp.error = -(first ? w->Error.load() : w->ThenError.load());
        w->FailedCall = req.data.nr;
        ++w->Failures;
      }
    }
    ioctl(fd, SECCOMP_IOCTL_NOTIF_SEND, &resp);
  }
}

inline int Install() {
  std::vector<sock_filter> program = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
  };
  const std::vector<int>& calls = TheWatch().Only.empty() ? FileCalls() : TheWatch().Only;
  for (size_t i = 0; i < calls.size(); ++i)
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, (uint32_t)calls[i], (uint8_t)(calls.size() - i), 0));
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
  sock_fprog prog{(unsigned short)program.size(), program.data()};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return -1;
  return (int)syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &prog);
}

}  // namespace call_faults

constexpr uid_t kPlainUid = 65534;

// step's answer with its n-th file call failed with error (n from 1; 0 fails
// none); a step that makes fewer calls runs whole (Reached false). With
// plain, a root process runs it as the plain user with no groups, as
// `setpriv --reuid=65534 --regid=65534 --clear-groups` would (any other
// user's rights are a plain user's already). `before` runs in the child
// before the filter comes, so that the threads it starts are not watched
// (the step's thread alone is); `after` runs once the step has answered,
// its calls no longer failed, with that answer: its own answer goes to
// After. With killing, the child is killed (SIGKILL) at its n-th file call
// instead, before the kernel makes it (Signal SIGKILL, Answer -1). With
// from, every call from the n-th on fails (a disk that refuses all after
// its first error); `after`'s calls are no longer failed.
inline CallFault FailCall(const std::function<int()>& step, int n, int error, bool plain = false,
                          const std::function<void()>& before = {}, const std::function<int(int)>& after = {},
                          bool killing = false, bool from = false) {
  // Close-on-exec: a program the step starts never holds the report's pipe.
  int pipe_fds[2];
  CallFault out;
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return out;
  fflush(nullptr);
  // The step runs as another process would: the file locks this one holds
  // (a request's read) are the child's own, and this one's are let go of
  // until the child ends (taken again after).
  const std::vector<HeldLock> held = HeldLocks();
  const pid_t pid = fork();
  out.Child = pid;
  if (pid == 0) {
    if (!LocksOwn(held)) _exit(125);
    close(pipe_fds[0]);
    if (setsid() < 0) _exit(124);  // its children die with it (SessionKill)
    if (plain && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setresgid(kPlainUid, kPlainUid, kPlainUid) != 0 ||
         setresuid(kPlainUid, kPlainUid, kPlainUid) != 0))
      _exit(123);
    if (before) before();
    call_faults::Watch& watch = call_faults::TheWatch();
    watch.Fail = n;
    watch.Error = error;
    watch.Kill = killing;
    watch.From = from;
    if (n > 0) {
      pthread_t watcher;
      if (pthread_create(&watcher, nullptr, call_faults::Watcher, &watch) != 0) _exit(120);
      const int listener = call_faults::Install();
      if (listener < 0) _exit(121);
      watch.Listener.store(listener);
    }
    const int answer = step();
    watch.Done.store(true);
    const int seen = watch.Seen;
    const int checked = after ? after(answer) : 0;
    const int failed = watch.FailedCall.load();
    const int report[6] = {answer, seen, failed >= 0, failed, checked, watch.Failures.load()};
    if (write(pipe_fds[1], report, sizeof report) != (ssize_t)sizeof report) _exit(122);
    _exit(0);
  }
  close(pipe_fds[1]);
  // The child's end first, then what it left running (a program it started,
  // one it killed before its exec): the report, written before the child's
  // exit, is read without waiting on any of them.
  int status = 0;
  if (pid > 0) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    call_faults::SessionKill(pid);
  }
  LocksSet(held, true);
  int report[6] = {-1, 0, 0, -1, 0, 0};
  const bool told = pid > 0 && fcntl(pipe_fds[0], F_SETFL, O_NONBLOCK) == 0 &&
                    read(pipe_fds[0], report, sizeof report) == (ssize_t)sizeof report;
  close(pipe_fds[0]);
  if (told) {
    out.Answer = report[0];
    out.Calls = report[1];
    out.Reached = report[2] != 0;
    out.Failed = report[3];
    out.After = report[4];
    out.Failures = report[5];
  } else {
    out.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    EXPECT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 0)
        << "the child could not be set up to run the step (exit " << WEXITSTATUS(status) << ")";
  }
  return out;
}

// From inside a step that FailCall runs with its calls watched (n past
// the step's own, so that the count alone fails none): the step thread's
// next file call fails with error, and then every call after it (then 0)
// or only the then-th after it, with then_error. For a failure the step
// meets at a moment it finds itself (a sync of one file), and a second
// one a given number of calls on.
inline void FailNextCalls(int error, int then, int then_error) {
  call_faults::Watch& w = call_faults::TheWatch();
  w.Error = error;
  w.ThenError = then_error;
  w.Then = then;
  w.From = then == 0;
  w.Fail = w.Seen.load() + 1;
}

// Every name in folder with its bytes: what a step left there, and nothing
// else.
inline std::map<std::string, std::string> Held(const std::string& folder) {
  std::map<std::string, std::string> held;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    held[e.path().filename().string()] = ReadFile(e.path().string());
  return held;
}

// What each errno a file call may fail with is tried as.
inline const std::vector<int>& CallErrors() {
  static const std::vector<int> errors = {EIO, ENOSPC, EMFILE, ENOMEM};
  return errors;
}

// A step that changes one file, tried with each of its file calls failed in
// turn. Before each run Folder is laid anew
// with the file (Before; none when null) and a file of the user's beside it
// (Beside, at the name the step's temporary had in older versions). After
// it: the step answered 1 with the file as After, or 0 with it as it was (or
// still missing); the user's file stays; nothing else is left but names of
// the file layer's form, which Again (a step that writes: another value)
// removes, leaving only the file as Later and the user's file.
struct OneFileStep {
  std::string Folder, Name;
  const char* Before;
  std::string After;
  std::string BesideName, Beside;
  std::function<int()> Step, Again;
  std::string Later;
};

// Each call is failed once, the errnos taking turns; with ORVANTA_LONG_TESTS
// set, each call with each errno.
inline void EachCallFailed(const OneFileStep& s) {
  const std::string path = s.Folder + "/" + s.Name;
  const std::map<std::string, std::string> later = {{s.Name, s.Later}, {s.BesideName, s.Beside}};
  const bool every = getenv("ORVANTA_LONG_TESTS") != nullptr;
  for (size_t pass = 0; pass < (every ? CallErrors().size() : 1); ++pass) {
    int calls = 0;
    for (int n = 1;; ++n) {
      const int error = CallErrors()[every ? pass : (size_t)(n - 1) % CallErrors().size()];
      SCOPED_TRACE(std::string(s.Before ? "a changed file" : "a new file") + ", call " + std::to_string(n) +
                   " failed with " + strerror(error));
      std::filesystem::remove_all(s.Folder);
      ASSERT_EQ(mkdir(s.Folder.c_str(), 0700), 0);
      if (s.Before) WriteFile(path, s.Before);
      WriteFile(s.Folder + "/" + s.BesideName, s.Beside);
      const CallFault run = FailCall(s.Step, n, error);
      ASSERT_GE(run.Answer, 0) << "signal " << run.Signal;
      const std::map<std::string, std::string> held = Held(s.Folder);
      EXPECT_EQ(held.count(s.BesideName) ? held.at(s.BesideName) : "(gone)", s.Beside);
      const std::string now = held.count(s.Name) ? held.at(s.Name) : "(none)";
      EXPECT_EQ(now, run.Answer == 1 ? s.After : s.Before ? s.Before : "(none)")
          << "answer " << run.Answer << ", call " << run.Failed << " failed";
      for (const auto& [name, bytes] : held)
        EXPECT_TRUE(name == s.Name || name == s.BesideName || Hra6_Ku__TempNameIs(name.c_str())) << name;
      if (!run.Reached) {
        EXPECT_EQ(run.Answer, 1);
        calls = run.Calls;
        break;
      }
      EXPECT_EQ(s.Again(), 1);
      EXPECT_EQ(Held(s.Folder), later);
      if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(calls, 8) << "the step's calls were watched";
  }
}

}  // namespace orvanta_test
