// What a replaced file keeps: the new file that takes an old one's place is
// the same file to its user, so it gets the old one's owner and group, its
// extended attributes (its access list among them) and its mode before it
// has a name. The order matters: a change of owner clears the set-id bits,
// an access list sets the group bits, and the mode goes last so that it is
// the old one's exactly. What a write of the file itself would clear stays
// cleared: the file capabilities always, the set-id bits for a process
// without the privilege to keep them.
#include "Hra6_Ku.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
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

// to's attributes made old's: those old lacks (an access list the folder
// passed on to a new file) removed, the others set where they differ.
static bool Attributes(int to, int old) {
  char *mine = nullptr, *theirs = nullptr;
  ssize_t mine_size = 0, theirs_size = 0;
  bool kept = Names(to, &mine, &mine_size) && Names(old, &theirs, &theirs_size);
  for (ssize_t at = 0; kept && at < mine_size; at += (ssize_t)strlen(mine + at) + 1)
    if (!Listed(theirs, theirs_size, mine + at) && fremovexattr(to, mine + at) != 0 && errno != ENODATA) kept = false;
  for (ssize_t at = 0; kept && at < theirs_size; at += (ssize_t)strlen(theirs + at) + 1) {
    const char* name = theirs + at;
    if (strcmp(name, kCapability) == 0) continue;
    char *want = nullptr, *have = nullptr;
    const ssize_t length = Value(old, name, &want);
    if (length < 0) {
      kept = errno == ENODATA;  // gone meanwhile
    } else {
      const ssize_t had = Value(to, name, &have);
      if ((had != length || memcmp(have, want, (size_t)length) != 0) &&
          fsetxattr(to, name, want, (size_t)length, 0) != 0)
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

int Hra6_Ku__ReplaceKeep(int fd, int old, const struct stat* was) {
  struct stat now {};
  if (fstat(fd, &now) != 0) return -1;
  if ((now.st_uid != was->st_uid || now.st_gid != was->st_gid) && fchown(fd, was->st_uid, was->st_gid) != 0)
    return -1;
  if (!Attributes(fd, old)) return -1;
  mode_t mode = was->st_mode & 07777;
  if (geteuid() != 0) mode &= ~(mode_t)(S_ISUID | ((mode & S_IXGRP) ? S_ISGID : 0));
  return fchmod(fd, mode);
}
