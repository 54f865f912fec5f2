// A folder swapped for a link out while something acts in it: a thread that
// exchanges two names back to back, what a folder holds (read through its
// descriptor) to compare before and after, and the plain user to run a race
// as. Rounds of the races: a few seconds in `make test`, more through the
// environment (ORVANTA_FILE_RACE_ROUNDS=20000).
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "OrvantaTest.h"

namespace orvanta_test {

inline u32 RaceRounds(u32 fallback) {
  const char* v = getenv("ORVANTA_FILE_RACE_ROUNDS");
  const long n = v ? strtol(v, nullptr, 10) : 0;
  return n > 0 ? (u32)n : fallback;
}

// The bytes of name in folder (a descriptor), "(none)" when it is no file
// there; a link at the name is not followed.
inline std::string ReadAt(int folder, const char* name) {
  const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return "(none)";
  std::string bytes;
  char piece[4096];
  for (ssize_t n; (n = read(fd, piece, sizeof piece)) > 0;) bytes.append(piece, (size_t)n);
  close(fd);
  return bytes;
}

inline bool WriteNamed(int folder, const char* name, const std::string& bytes) {
  const int fd = openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = write(fd, bytes.data(), bytes.size()) == (ssize_t)bytes.size();
  close(fd);
  return written;
}

// The names in a folder (a descriptor) and, below "name/", in the folders
// in it, with what they are: a file's bytes, "(folder)", "-> " a link's text.
inline void ContentsInto(int folder, const std::string& prefix, std::map<std::string, std::string>& names) {
  const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr;
  if (!dir) {
    if (fd >= 0) close(fd);
    names[prefix + "(unreadable)"] = "";
    return;
  }
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      char target[4096];
      const ssize_t n = readlinkat(dirfd(dir), e->d_name, target, sizeof target);
      names[prefix + name] = "-> " + std::string(target, n > 0 ? (size_t)n : 0);
    } else if (S_ISDIR(st.st_mode)) {
      names[prefix + name] = "(folder)";
      const int sub = openat(dirfd(dir), e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub >= 0) {
        ContentsInto(sub, prefix + name + "/", names);
        close(sub);
      }
    } else {
      names[prefix + name] = ReadAt(dirfd(dir), e->d_name);
    }
  }
  closedir(dir);
}

inline std::map<std::string, std::string> Contents(int folder) {
  std::map<std::string, std::string> names;
  ContentsInto(folder, "", names);
  return names;
}

// Exchanges a and b (a folder and a link beside it that leads out) from a
// thread of its own until stopped: back to back, and now and then after a
// pause of a request's length (a fixed seed), so that each name holds each
// thing both for a moment and for a while.
class FolderSwapper {
 public:
  FolderSwapper(const std::string& a, const std::string& b)
      : A(a), B(b), Thread([this, a, b] {
          u32 seed = 12345;
          while (!Stopped.load()) {
            if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) Swaps.fetch_add(1);
            seed = seed * 1103515245u + 12345u;
            for (volatile u32 spin = (seed >> 16) % 4 == 0 ? (seed >> 8) % 400000 : 0; spin > 0;) spin = spin - 1;
          }
        }) {
    // The race starts with the first swap, not whenever the thread runs.
    while (Swaps.load() == 0) std::this_thread::yield();
  }
  ~FolderSwapper() { Stop(); }
  // Stops the swaps, the two names as they were at the start: how many
  // there were.
  u32 Stop() {
    Stopped = true;
    if (!Thread.joinable()) return Swaps.load();
    Thread.join();
    struct stat st;
    if (lstat(A.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      EXPECT_EQ(renameat2(AT_FDCWD, A.c_str(), AT_FDCWD, B.c_str(), RENAME_EXCHANGE), 0);
    return Swaps.load();
  }

 private:
  std::string A, B;  // the folder, the link
  std::atomic<bool> Stopped{false};
  std::atomic<u32> Swaps{0};
  std::thread Thread;
};

constexpr uid_t kPlainUser = 65534;

// The calling process (a child just forked) made the plain user with no
// groups, as `setpriv --reuid=65534 --regid=65534 --clear-groups`.
inline bool BecomePlainUser() {
  return setgroups(0, nullptr) == 0 && setresgid(kPlainUser, kPlainUser, kPlainUser) == 0 &&
         setresuid(kPlainUser, kPlainUser, kPlainUser) == 0;
}

// Runs body in a child process as the plain user (no groups): what it
// answers, or ~0u when the child could not become that user or answer.
inline u32 AsPlainUser(const std::function<u32()>& body) {
  int out[2];
  if (pipe(out) != 0) return ~0u;
  fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    if (!BecomePlainUser()) _exit(3);
    const u32 answer = body();
    fflush(nullptr);
    _exit(write(out[1], &answer, sizeof answer) == (ssize_t)sizeof answer ? 0 : 4);
  }
  close(out[1]);
  u32 answer = ~0u;
  if (read(out[0], &answer, sizeof answer) != (ssize_t)sizeof answer) answer = ~0u;
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : ~0u;
}

// Runs a race (which answers the faults it found) as root, then as the
// plain user with the folders (and all in them) handed to that user: the
// user swaps its own folders, the system acts in them as that user.
inline void AsRootAndPlainUser(const std::vector<std::string>& folders, const std::function<u32()>& race) {
  EXPECT_EQ(race(), 0u) << "as root";
  if (geteuid() != 0) return;  // already a plain user: the run above was one
  for (const std::string& folder : folders) {
    const RunResult owned = Run({"chown", "-R", std::to_string(kPlainUser) + ":" + std::to_string(kPlainUser), folder});
    ASSERT_EQ(owned.Status, 0) << owned.Out;
  }
  EXPECT_EQ(AsPlainUser(race), 0u) << "as the plain user " << kPlainUser;
}

}  // namespace orvanta_test
