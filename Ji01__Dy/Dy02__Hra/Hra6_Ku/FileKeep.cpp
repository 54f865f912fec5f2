// What a replaced file keeps: the new file that takes an old one's place is
// the same file to its user, so it gets the old one's owner and group, its
// extended attributes (its access list among them), its mode and its inode
// flags before it has a name. The order matters: a change of owner clears the
// set-id bits and the file capabilities, an access list sets the group bits,
// and the mode goes after both so that it is the old one's exactly. A save
// writes new bytes: what a write of the file itself would clear stays
// cleared, the file capabilities always, the set-id bits for a process
// without the privilege to keep them; and what the process may not give
// fails it, for the caller to write the old file in place. A move to another
// file system writes no new bytes: its copy gets everything the process may
// give, the capabilities and the times included, and takes its own owner
// where it may not give the old one's (its set-id bits then go, as a copy's
// would).
#include "Hra6_Ku.h"

#include <errno.h>
#include <linux/fs.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

static constexpr char kCapability[] = "security.capability";

// The attribute names of fd, each with its terminator, into a block of the
// heap (*size bytes; null and 0 when there are none): false with errno. A
// file system without attributes has none.
static bool Names(int fd, char** out, ssize_t* size) {
  *out = nullptr;
  *size = 0;
  for (int round = 0; round < 4; ++round) {
    const ssize_t need = flistxattr(fd, nullptr, 0);
    if (need < 0) return errno == ENOTSUP;
    if (need == 0) return true;
    char* names = (char*)malloc((size_t)need);
    if (!names) return false;
    const ssize_t got = flistxattr(fd, names, (size_t)need);
    if (got >= 0) {
      *out = names;
      *size = got;
      return true;
    }
    free(names);
    if (errno != ERANGE) return false;  // ERANGE: one came meanwhile
  }
  errno = ERANGE;
  return false;
}

static bool Listed(const char* names, ssize_t size, const char* name) {
  for (ssize_t at = 0; at < size; at += (ssize_t)strlen(names + at) + 1)
    if (strcmp(names + at, name) == 0) return true;
  return false;
}

// The value of name on fd into a block of the heap: its length, or -1 with
// errno.
static ssize_t Value(int fd, const char* name, char** out) {
  *out = nullptr;
  for (int round = 0; round < 4; ++round) {
    const ssize_t need = fgetxattr(fd, name, nullptr, 0);
    if (need < 0) return -1;
    char* value = (char*)malloc(need ? (size_t)need : 1);
    if (!value) return -1;
    const ssize_t got = fgetxattr(fd, name, value, (size_t)need);
    if (got >= 0) {
      *out = value;
      return got;
    }
    free(value);
    if (errno != ERANGE) return -1;
  }
  errno = ERANGE;
  return -1;
}

// What the process may not give, or the file system cannot hold.
static bool Refused(int error) { return error == EPERM || error == EACCES || error == ENOTSUP; }

// to's attributes made old's: those old lacks (an access list the folder
// passed on to a new file) removed, the others set where they differ. A move
// skips each the process may not give or remove.
static bool Attributes(int to, int old, bool move) {
  char *mine = nullptr, *theirs = nullptr;
  ssize_t mine_size = 0, theirs_size = 0;
  bool kept = Names(to, &mine, &mine_size) && Names(old, &theirs, &theirs_size);
  const auto given = [move](bool done) { return done || (move && Refused(errno)); };
  for (ssize_t at = 0; kept && at < mine_size; at += (ssize_t)strlen(mine + at) + 1)
    if (!Listed(theirs, theirs_size, mine + at) && !given(fremovexattr(to, mine + at) == 0 || errno == ENODATA))
      kept = false;
  for (ssize_t at = 0; kept && at < theirs_size; at += (ssize_t)strlen(theirs + at) + 1) {
    const char* name = theirs + at;
    if (!move && strcmp(name, kCapability) == 0) continue;
    char *want = nullptr, *have = nullptr;
    const ssize_t length = Value(old, name, &want);
    if (length < 0) {
      kept = errno == ENODATA;  // gone meanwhile
    } else {
      const ssize_t had = Value(to, name, &have);
      if ((had != length || memcmp(have, want, (size_t)length) != 0) &&
          !given(fsetxattr(to, name, want, (size_t)length, 0) == 0))
        kept = false;
    }
    free(want);
    free(have);
  }
  const int e = errno;
  free(mine);
  free(theirs);
  errno = e;
  return kept;
}

// The inode flags a file keeps: how its user asked it to be kept (secure
// deletion, undelete, compression or none, synchronous writes, no dump, no
// access times, data journalled, no tail merging, no copy on write).
// Immutable and append-only are not among them: a save over a file with
// either is refused before this, and set on the new file they would refuse
// its bytes and its rename. The others are the file system's own (extents,
// inline data, encryption, verity) or a folder's.
static constexpr int kKeptFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL |
                                  FS_NOATIME_FL | FS_NOCOMP_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL | FS_NOCOW_FL;

// to's kept flags made old's, those the folder passed on and old lacks
// cleared. A file system without inode flags has none to keep: ENOTSUP where
// old has some and to's cannot hold them.
static bool Flags(int to, int old) {
  int want = 0, have = 0;
  if (ioctl(old, FS_IOC_GETFLAGS, &want) != 0) return errno == ENOTTY || errno == ENOTSUP || errno == EINVAL;
  if (ioctl(to, FS_IOC_GETFLAGS, &have) != 0) {
    if (errno == ENOTTY || errno == EINVAL) errno = ENOTSUP;
    return false;
  }
  const int next = (have & ~kKeptFlags) | (want & kKeptFlags);
  return next == have || ioctl(to, FS_IOC_SETFLAGS, &next) == 0;
}

int Hra6_Ku__ReplaceKeep(int fd, int old, const struct stat* was) {
  struct stat now {};
  if (fstat(fd, &now) != 0) return -1;
  if ((now.st_uid != was->st_uid || now.st_gid != was->st_gid) && fchown(fd, was->st_uid, was->st_gid) != 0)
    return -1;
  if (!Attributes(fd, old, false)) return -1;
  mode_t mode = was->st_mode & 07777;
  if (geteuid() != 0) mode &= ~(mode_t)(S_ISUID | ((mode & S_IXGRP) ? S_ISGID : 0));
  if (fchmod(fd, mode) != 0) return -1;
  return Flags(fd, old) ? 0 : -1;
}

int Hra6_Ku__MoveKeep(int fd, int old, const struct stat* was) {
  struct stat now {};
  if (fstat(fd, &now) != 0) return -1;
  bool owner = now.st_uid == was->st_uid, group = now.st_gid == was->st_gid;
  if (!owner || !group) {
    if (fchown(fd, was->st_uid, was->st_gid) == 0) owner = group = true;
    else if (!Refused(errno)) return -1;
    else if (!group && fchown(fd, (uid_t)-1, was->st_gid) == 0) group = true;  // a group of the process's
  }
  if (!Attributes(fd, old, true)) return -1;
  mode_t mode = was->st_mode & 07777;
  if (!owner) mode &= ~(mode_t)S_ISUID;
  if (!group) mode &= ~(mode_t)S_ISGID;
  if (fchmod(fd, mode) != 0) return -1;
  if (!Flags(fd, old) && !Refused(errno)) return -1;
  const struct timespec times[2] = {was->st_atim, was->st_mtim};
  return futimens(fd, times);
}
