// The durable replace watched through its seam: every sync and rename it
// makes, in order, with what a synced file held at that moment, so that a
// test can tell that a file's new bytes reached the disk before the rename
// that put them under the name, and the folder after it. A folder sync can be
// made to fail.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Hra6_Ku.h"

namespace orvanta_test {

struct ReplaceCall {
  enum Kind { SYNC, RENAME, FOLDER_SYNC } What;
  std::string Path;   // the synced file or folder; the rename's destination
  std::string From;   // the rename's source
  std::string Bytes;  // what a synced file held
  unsigned Mode = 0;  // its permission bits
  u64 Inode = 0;      // the synced file; the rename's source (an unnamed file is synced before it has a name)
};

class ReplaceRecorder {
 public:
  std::vector<ReplaceCall> Calls;
  // The errno every such call fails with; 0: none fails.
  int FailFolderSync = 0;
  int FailSync = 0;      // of a file
  int FailRename = 0;
  int FailExchange = 0;  // of an exchanging rename only, as a file system without it

  ReplaceRecorder() : Kept(Hra6_Ku__ReplaceSys) {
    Active() = this;
    Hra6_Ku__ReplaceSys = {Sync, Rename};
  }
  ~ReplaceRecorder() {
    Hra6_Ku__ReplaceSys = Kept;
    Active() = nullptr;
  }
  ReplaceRecorder(const ReplaceRecorder&) = delete;
  ReplaceRecorder& operator=(const ReplaceRecorder&) = delete;

  // The last rename onto path came after a sync of its source holding bytes
  // (the source written no more after it), and a sync of path's folder came
  // after the rename.
  ::testing::AssertionResult Replaced(const std::string& path, const std::string& bytes) const {
    const std::string name = Canonical(path), folder = std::filesystem::path(name).parent_path().string();
    int rename = -1;
    for (int i = 0; i < (int)Calls.size(); ++i)
      if (Calls[i].What == ReplaceCall::RENAME && Calls[i].Path == name) rename = i;
    if (rename < 0) return ::testing::AssertionFailure() << "no rename onto " << name << "\n" << Listed();
    int synced = -1;
    for (int i = 0; i < rename; ++i)
      if (Calls[i].What == ReplaceCall::SYNC &&
          (Calls[i].Path == Calls[rename].From || (Calls[i].Inode && Calls[i].Inode == Calls[rename].Inode)))
        synced = i;
    if (synced < 0)
      return ::testing::AssertionFailure() << Calls[rename].From << " renamed unsynced\n" << Listed();
    if (Calls[synced].Bytes != bytes)
      return ::testing::AssertionFailure() << Calls[synced].Path << " synced with " << Calls[synced].Bytes.size()
                                           << " bytes of " << bytes.size() << " (written after its sync)\n"
                                           << Listed();
    for (int i = rename + 1; i < (int)Calls.size(); ++i)
      if (Calls[i].What == ReplaceCall::FOLDER_SYNC && Calls[i].Path == folder) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no sync of " << folder << " after the rename\n" << Listed();
  }

  // The mode a file had when it was synced last (its bytes in place).
  unsigned SyncedMode(const std::string& from) const {
    const std::string name = Canonical(from);
    unsigned mode = 0;
    for (const ReplaceCall& c : Calls)
      if (c.What == ReplaceCall::SYNC && c.Path == name) mode = c.Mode;
    return mode;
  }

  std::string Listed() const {
    static const char* const kNames[] = {"sync", "rename", "sync folder"};
    std::string out;
    for (const ReplaceCall& c : Calls)
      out += std::string(kNames[c.What]) + " " + (c.From.empty() ? "" : c.From + " -> ") + c.Path + "\n";
    return out;
  }

 private:
  Hra6_Ku__ReplaceCalls Kept;

  static ReplaceRecorder*& Active() {
    static ReplaceRecorder* active = nullptr;
    return active;
  }
  static std::string Canonical(const std::string& path) {
    return std::filesystem::weakly_canonical(std::filesystem::path(path)).string();
  }
  static std::string FdPath(int fd) {
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, (size_t)n) : std::string();
  }
  static std::string At(int folder, const char* name) {
    if (name[0] == '/') return name;
    return Canonical((folder == AT_FDCWD ? std::filesystem::current_path().string() : FdPath(folder)) + "/" + name);
  }
  static int Sync(int fd) {
    ReplaceRecorder* r = Active();
    struct stat st {};
    fstat(fd, &st);
    ReplaceCall c{S_ISDIR(st.st_mode) ? ReplaceCall::FOLDER_SYNC : ReplaceCall::SYNC, FdPath(fd), "", "",
                  (unsigned)(st.st_mode & 07777), (u64)st.st_ino};
    if (c.What == ReplaceCall::SYNC) {
      // The file is open for writing only: it is read through a descriptor of its own.
      char link[64];
      snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
      const int in = open(link, O_RDONLY | O_CLOEXEC);
      c.Bytes.resize((size_t)st.st_size);
      if (in < 0 || pread(in, c.Bytes.data(), c.Bytes.size(), 0) != (ssize_t)c.Bytes.size()) c.Bytes = "(unreadable)";
      if (in >= 0) close(in);
    }
    const int fail = c.What == ReplaceCall::FOLDER_SYNC ? r->FailFolderSync : r->FailSync;
    r->Calls.push_back(std::move(c));
    return Failing(fail) ? -1 : r->Kept.Sync(fd);
  }
  static int Rename(int from_folder, const char* from, int to_folder, const char* to, unsigned flags) {
    ReplaceRecorder* r = Active();
    if (Failing((flags & RENAME_EXCHANGE) ? r->FailExchange : 0)) return -1;
    struct stat st {};
    fstatat(from_folder, from, &st, AT_SYMLINK_NOFOLLOW);
    r->Calls.push_back({ReplaceCall::RENAME, At(to_folder, to), At(from_folder, from), "", 0, (u64)st.st_ino});
    return Failing(r->FailRename) ? -1 : r->Kept.Rename(from_folder, from, to_folder, to, flags);
  }
  static bool Failing(int error) {
    if (error) errno = error;
    return error != 0;
  }
};

}  // namespace orvanta_test
