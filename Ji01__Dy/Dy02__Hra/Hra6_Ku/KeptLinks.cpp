// The records of the links that keep the file a name held before a commit
// by rename, until the commit and its companion's are whole (KeptRecord,
// JournalParts.h): written before the link is made, read and dropped by the
// pair's hold (JournalHold.cpp), and at an open the link put back or let go
// (KeptRecover, from JournalRecover.cpp).
#include "JournalParts.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kKeptMagic[8] = {'O', 'R', 'V', 'K', 'E', 'P', 'T', '2'};
// The earlier form: the folder's device at FolderVolume, the kept file's at
// FolderDevice; read as a record of a folder with no id (its name is of
// that form: found where the device still holds the folder).
constexpr char kKeptMagicByDevice[8] = {'O', 'R', 'V', 'K', 'E', 'P', 'T', '1'};

}  // namespace

namespace hra6_journal {

int Still(int folder, const char* name, int fd) {
  struct stat at {}, is {};
  if (fstatat(folder, name, &at, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? 0 : -1;
  if (fstat(fd, &is) != 0) return -1;
  if (at.st_dev == is.st_dev && at.st_ino == is.st_ino) return 1;
  errno = EEXIST;
  return 0;
}

bool KeptKey(int folder, const char* name, KeptRecord* key) {
  *key = KeptRecord{};
  struct stat st {};
  if (fstat(folder, &st) != 0) return false;
  if (strlen(name) > HRA6_NAME_MAX) {
    errno = ENAMETOOLONG;
    return false;
  }
  memcpy(key->Magic, kKeptMagic, sizeof kKeptMagic);
  if (!VolumeOf(folder, &key->FolderVolume)) return false;
  key->FolderDevice = (u64)st.st_dev;
  key->FolderInode = (u64)st.st_ino;
  memcpy(key->Name, name, strlen(name));
  return true;
}

void KeptRecordName(const KeptRecord& key, u32 n, char* out) {
  char head[64];
  if (key.FolderVolume)
    snprintf(head, sizeof head, "orvanta-kept fs %llx %llx ", (unsigned long long)key.FolderVolume,
             (unsigned long long)key.FolderInode);
  else
    snprintf(head, sizeof head, "orvanta-kept %llx %llx ", (unsigned long long)key.FolderDevice,
             (unsigned long long)key.FolderInode);
  u64 h = 0xcbf29ce484222325ull;
  for (const u8* p = (const u8*)head; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  for (const u8* p = (const u8*)key.Name; *p; ++p) h = (h ^ *p) * 0x100000001b3ull;
  snprintf(out, HRA6_TEMP_ROOM, ".orvanta-%016llx-%u", (unsigned long long)h, HRA6_TEMP_TAGS - 2 - 2 * n);
}

bool SameKey(const KeptRecord& a, const KeptRecord& b) {
  return a.FolderVolume == b.FolderVolume && (a.FolderVolume != 0 || a.FolderDevice == b.FolderDevice) &&
         a.FolderInode == b.FolderInode && strcmp(a.Name, b.Name) == 0;
}

int KeptElsewhere(const KeptRecord& r, const KeptRecord& key) {
  if (r.FolderVolume == 0 || r.FolderDevice == key.FolderDevice) return 0;
  return MountedWith(r.FolderDevice, r.FolderVolume);
}

// The record of key's name in state into *out: 1; 0 when there is none (or
// one whose checks fail, which no whole write left, or another name's); -1
// with errno.
int KeptRead(int state, const KeptRecord& key, KeptRecord* out) {
  char name[HRA6_TEMP_ROOM];
  KeptRecordName(key, 0, name);
  const int fd = openat(state, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? 0 : -1;
  struct stat st {};
  int r = fstat(fd, &st) != 0 ? -1 : st.st_size != (off_t)sizeof *out ? 0 : ReadAll(fd, out, sizeof *out, 0) ? 1 : -1;
  const int e = errno;
  close(fd);
  errno = e;
  if (r == 1 && Crc(0, (const u8*)out, offsetof(KeptRecord, Crc)) == out->Crc &&
      memcmp(out->Magic, kKeptMagicByDevice, sizeof kKeptMagic) == 0) {
    memcpy(out->Magic, kKeptMagic, sizeof kKeptMagic);
    out->FolderDevice = out->FolderVolume;
    out->FolderVolume = 0;
    out->Crc = Crc(0, (const u8*)out, offsetof(KeptRecord, Crc));
  }
  if (r == 1 && (memcmp(out->Magic, kKeptMagic, sizeof kKeptMagic) != 0 ||
                 Crc(0, (const u8*)out, offsetof(KeptRecord, Crc)) != out->Crc ||
                 out->Name[HRA6_NAME_MAX] != 0 || out->Link[HRA6_TEMP_ROOM - 1] != 0 || !SameKey(*out, key)))
    r = 0;
  return r;
}

// r written whole under its name in state (a file of its own synced, then
// renamed over it, the folder synced): false with errno and *call the call
// that failed, no record of r's name then trusted to be there.
bool KeptWrite(int state, KeptRecord r, const char** call) {
  char name[HRA6_TEMP_ROOM], temp[HRA6_TEMP_ROOM];
  KeptRecordName(r, 0, name);
  KeptRecordName(r, 1, temp);
  r.Crc = Crc(0, (const u8*)&r, offsetof(KeptRecord, Crc));
  *call = "unlinkat";
  if (unlinkat(state, temp, 0) != 0 && errno != ENOENT) return false;
  *call = "openat";
  const int fd = openat(state, temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  *call = "write";
  bool done = WriteAll(fd, &r, sizeof r, 0);
  if (done && (*call = "fsync", Hra6_Ku__ReplaceSys.Sync(fd) != 0)) done = false;
  close(fd);
  if (done && (*call = "renameat", Hra6_Ku__ReplaceSys.Rename(state, temp, state, name, 0) != 0)) done = false;
  if (done && (*call = "fsync", Hra6_Ku__ReplaceSys.Sync(state) != 0)) done = false;
  const int e = errno;
  if (!done) unlinkat(state, temp, 0);
  errno = e;
  return done;
}

bool KeptForget(int state, const KeptRecord& key) {
  char name[HRA6_TEMP_ROOM];
  KeptRecordName(key, 0, name);
  return Remove(state, name);
}

// The link r records, in folder, opened (*fd) when it is the user's own
// plain file with the recorded inode (owner: the uid the kept file's name
// gives its files, the commit keeping the old file's owner): 1; 0 when
// nothing of the user's is there (no node, another user's, a link, a
// folder, another file), never opened; -1 with errno.
int KeptOpen(int folder, const KeptRecord& r, uid_t owner, int* fd) {
  *fd = -1;
  struct stat at {}, in {};
  if (fstat(folder, &in) != 0) return -1;
  const auto ours = [&](const struct stat& st) {
    return S_ISREG(st.st_mode) && (st.st_uid == geteuid() || st.st_uid == owner) && st.st_dev == in.st_dev &&
           (u64)st.st_ino == r.Inode;
  };
  if (fstatat(folder, r.Link, &at, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? 0 : -1;
  if (!ours(at)) return 0;
  *fd = openat(folder, r.Link, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (*fd < 0) return errno == ENOENT || errno == ELOOP ? 0 : -1;
  const int got = fstat(*fd, &at) != 0 ? -1 : ours(at) ? 1 : 0;
  if (got == 1) return 1;
  const int e = errno;
  close(*fd);
  *fd = -1;
  errno = e;
  return got;
}

int KeptDrop(int folder, const KeptRecord& r, int fd, const char** call) {
  const int still = Still(folder, r.Link, fd);
  *call = "fstatat";
  if (still < 0) return -1;
  *call = "unlinkat";
  if (still == 1 && unlinkat(folder, r.Link, 0) != 0 && errno != ENOENT) return -1;
  *call = "fsync";
  return Hra6_Ku__ReplaceSys.Sync(folder) == 0 ? 0 : -1;
}

// The kept link of name in folder (the state folder state) at an open of
// file (st): gone where the pair is whole (committed) or the name holds
// the kept file still, put back at name where it holds the save the
// companion holds (*replaced), kept as it is where it holds neither (the
// open keeps both files); with its record. A record whose link is not
// there as the user's own goes, the node at the link's name untouched. 0,
// or -1 with errno.
int KeptRecover(int folder, const char* name, const struct stat& st, int state, int committed, const Matcher* match,
                bool* replaced) {
  KeptRecord key, was;
  if (!KeptKey(folder, name, &key)) return -1;
  const int had = state < 0 ? 0 : KeptRead(state, key, &was);
  if (had <= 0) return had;
  const int elsewhere = KeptElsewhere(was, key);
  if (elsewhere != 0) return elsewhere < 0 ? -1 : 0;
  int fd = -1;
  const int ours = KeptOpen(folder, was, st.st_uid, &fd);
  if (ours < 0) return -1;
  int r = 0;
  if (ours == 1) {
    // The link open at fd lies in the folder's file system as mounted now.
    struct stat kept {};
    if (fstat(fd, &kept) != 0) {
      const int e = errno;
      close(fd);
      errno = e;
      return -1;
    }
    const bool stays = committed || (kept.st_dev == st.st_dev && kept.st_ino == st.st_ino);
    const int m = stays || !match ? 1 : match->Fn(match->Data, fd, 0);
    const char* call;
    if (m <= 0) r = m;  // not known, or kept as it is
    else if (stays) r = KeptDrop(folder, was, fd, &call);
    else if (Hra6_Ku__ReplaceSys.Rename(folder, was.Link, folder, name, 0) != 0) r = -1;
    else r = (*replaced = true, Hra6_Ku__ReplaceSys.Sync(folder) == 0 ? 0 : -1);
    if (m == 0) {
      close(fd);
      return 0;
    }
  }
  if (r == 0 && !KeptForget(state, key)) r = -1;
  const int e = errno;
  if (fd >= 0) close(fd);
  errno = e;
  return r;
}

}  // namespace hra6_journal
