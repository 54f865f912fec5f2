// The file's key: what makes a file itself, which a journal's name is made
// from and a journal is matched by (JournalParts.h).
//
// A journal belongs to the file, not to the name a write used: a file
// written in place is one with a second name, or in a folder other users may
// share. So every journal lies in one place, the user's own state folder
// (which no other user may write in), under a name made from what makes the
// file itself: its file system's own id, inode, generation and birth time.
// Every name's reader and writer finds it there, a later file that takes the
// inode has another name (where its file system keeps a generation or a
// birth time), and nothing another user puts anywhere is taken for one: a
// node there that is not a plain file of the user's own (or of the file's
// owner, whose bytes it could write into the file anyway) is passed over as
// none. The id is the file system's own, never the device number a mount
// hands out: a power cut ends in a reboot, which may number the disks
// otherwise, and a removable disk comes back under whatever number is free.
// A file system that reports no id of its own is named by its device number
// instead, which tells "the same mount" only: its journals are played where
// that number still holds the file, and never dropped for another file.
//
// A block-level copy of a disk (dd, a snapshot) has the same id, inodes,
// generations and birth times as the original: a key alone cannot tell its
// files from the original's. So a journal also records where its file was:
// the device number and the path it was written through (OwnFile). The
// same device is the same mount. Under another device number the file is
// the journal's own only where the recorded path reaches it (its disk
// mounted again after a reboot or a new mount) while no mount of the
// recorded device holds that id still: else it is a copy's, and the
// journal is neither played over it nor removed for it. A copy mounted at
// the original's place while the original is not mounted is told apart by
// nothing the system reports (the README says so).
//
// A part of the key a call could not give (a generation or a birth time
// answered as none) is 0, as a file system that keeps none has it: it makes
// another name, so no journal is found through it, and it never shows the
// file another (ShownOther): only parts both sides gave, read as different,
// do.
#include "JournalParts.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

using namespace hra6_journal;

// The answer of FS_IOC_GETFSUUID (Linux 6.5 and later; the system's headers
// may be older): the id the file system keeps of itself.
struct FsUuid {
  u8 Length;
  u8 Id[16];
};
static_assert(sizeof(FsUuid) == 17);
constexpr unsigned long kGetFsUuid = _IOR(0x15, 0, FsUuid);

// File systems whose statfs id is made from their own on-disk id, on every
// kernel: ext2/3/4 fold their UUID into it, btrfs its fsid with the
// subvolume's (whose inode numbers repeat across subvolumes). Most others
// make it from the device number (XFS among them), or leave it 0.
constexpr long kIdFromOwn[] = {0xEF53, 0x9123683E};

bool ByDevice(const Head& head) { return memcmp(head.Magic, kMagicByDevice, sizeof kMagicByDevice) == 0; }
u64 VolumeIn(const Head& head) { return ByDevice(head) ? 0 : head.Volume; }
u64 DeviceIn(const Head& head) { return ByDevice(head) ? head.Volume : 0; }

// One file system: the same id, or (neither has one) the same device.
bool SameVolume(u64 volume, u64 device, const Key& key) {
  return volume == key.Volume && (volume != 0 || device == key.Device);
}

}  // namespace

namespace hra6_journal {

bool VolumeOf(int fd, u64* volume) {
  *volume = 0;
  struct statfs sf {};
  if (fstatfs(fd, &sf) != 0) return false;
  u64 id = 0;
  static_assert(sizeof sf.f_fsid == sizeof id);
  for (const long type : kIdFromOwn)
    if ((long)sf.f_type == type) memcpy(&id, &sf.f_fsid, sizeof id);
  if (id == 0) {
    FsUuid u{};
    if (ioctl(fd, kGetFsUuid, &u) != 0)
      return errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS;
    // Folded into the same room; a file system with an id of zeros has
    // none (one made without, or an image whose id was cleared).
    u64 h = 0xcbf29ce484222325ull;
    bool some = false;
    for (u32 i = 0; i < u.Length && i < sizeof u.Id; ++i) h = (h ^ u.Id[i]) * 0x100000001b3ull, some = some || u.Id[i];
    id = some ? h | 1 : 0;
  }
  *volume = id;
  return true;
}

bool KeyOf(int fd, const struct stat& st, Key* key) {
  *key = Key{0, (u64)st.st_dev, (u64)st.st_ino, 0, 0, (u32)st.st_uid};
  if (!VolumeOf(fd, &key->Volume)) return false;
  struct statx sx {};
  if (statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) != 0) return false;
  if (sx.stx_mask & STATX_BTIME) key->Born = (u64)sx.stx_btime.tv_sec * 1000000000ull + sx.stx_btime.tv_nsec;
  // The request names a long; file systems write an int or a long there.
  long generation = 0;
  if (ioctl(fd, FS_IOC_GETVERSION, &generation) != 0) {
    if (errno != ENOTTY && errno != EOPNOTSUPP && errno != EINVAL && errno != ENOSYS) return false;
    generation = 0;
  }
  key->Generation = (u32)generation;
  return true;
}

bool KeyEq(const Key& a, const Key& b) {
  return SameVolume(a.Volume, a.Device, b) && a.Inode == b.Inode && a.Born == b.Born && a.Generation == b.Generation;
}

Key KeyIn(const Head& head) {
  return Key{VolumeIn(head), DeviceIn(head), head.Inode, head.Born, head.Generation, (u32)geteuid()};
}

bool ForKey(const Head& head, const Key& key) {
  return SameVolume(VolumeIn(head), DeviceIn(head), key) && head.Inode == key.Inode && head.Born == key.Born &&
         head.Generation == key.Generation;
}

Key KeyOfJournal(const Hra6_Ku__Journal& j) {
  return Key{j.Volume, j.Device, j.Inode, j.Born, j.Generation, (u32)geteuid()};
}


bool ShownOther(const Key& a, const Key& b) {
  return (a.Generation && b.Generation && a.Generation != b.Generation) || (a.Born && b.Born && a.Born != b.Born);
}

int MountedWith(u64 device, u64 volume) {
  FILE* mounts = fopen("/proc/self/mountinfo", "re");
  if (!mounts) return -1;
  bool held = false;
  char line[2 * kPathMost + 512];
  while (!held && fgets(line, sizeof line, mounts)) {
    // id parent major:minor root mount-point ...: the point's space, tab,
    // newline and backslash written as octal escapes.
    unsigned major = 0, minor = 0;
    int at = 0;
    if (sscanf(line, "%*u %*u %u:%u %*s %n", &major, &minor, &at) != 2 || at == 0) continue;
    if (makedev(major, minor) != device) continue;
    char point[2 * kPathMost + 512];
    size_t n = 0;
    for (const char* p = line + at; *p && *p != ' ' && *p != '\n' && n + 1 < sizeof point; ++p) {
      if (p[0] == '\\' && p[1] >= '0' && p[1] <= '7' && p[2] >= '0' && p[2] <= '7' && p[3] >= '0' && p[3] <= '7') {
        point[n++] = (char)((p[1] - '0') * 64 + (p[2] - '0') * 8 + (p[3] - '0'));
        p += 3;
      } else {
        point[n++] = *p;
      }
    }
    point[n] = 0;
    const int root = open(point, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (root < 0) continue;
    struct stat st {};
    u64 id = 0;
    held = fstat(root, &st) == 0 && (u64)st.st_dev == device && VolumeOf(root, &id) && id == volume;
    close(root);
  }
  const bool failed = !held && ferror(mounts);
  const int e = errno;
  fclose(mounts);
  errno = e;
  return failed ? -1 : held;
}

int OwnFile(const Head& head, const Place& place, const Key& key) {
  if (!ForKey(head, key)) return 0;
  // The same device is the same mount; the form by device asks no more,
  // and a journal of the earlier build recorded none.
  if (memcmp(head.Magic, kMagicByDevice, sizeof kMagicByDevice) == 0 || place.Device == 0 ||
      place.Device == key.Device)
    return 1;
  if (place.Path[0] != '/') return 0;
  struct stat at {};
  if (fstatat(AT_FDCWD, place.Path, &at, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT || errno == ENOTDIR || errno == EACCES || errno == ELOOP || errno == ENAMETOOLONG ? 0
                                                                                                             : -1;
  if ((u64)at.st_dev != key.Device || (u64)at.st_ino != key.Inode) return 0;
  const int mounted = MountedWith(place.Device, head.Volume);
  return mounted < 0 ? -1 : !mounted;
}

}  // namespace hra6_journal
