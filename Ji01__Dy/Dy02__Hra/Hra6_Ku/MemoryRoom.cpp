// Where a file's bytes lie in memory, and how much more memory the process
// may take. A file on a file system kept in memory (tmpfs, ramfs) is memory
// the process is charged for as it writes it: past its memory group's limit
// (or the machine's), the system's killer ends the process, nothing told,
// where a full disk refuses the write. So a writer that has a choice of where
// a large file goes (InPlaceBuffer.cpp) asks both here, and takes memory only
// where what it will write fits what is left.
//
// The room is the least of each memory group's above the process (its limit
// less what it uses, the page cache it could give back counted free: the
// kernel takes that back before it kills) and of the machine's available
// memory. The groups are read as the kernel lists them for the process
// (/proc/self/cgroup) where their hierarchy is mounted in its view
// (/proc/self/mountinfo): the unified one (memory.max) and the older memory
// hierarchy (memory.limit_in_bytes). A level with no limit of its own (the
// controller not enabled there, or "max") limits nothing; a hierarchy not
// mounted where the process can see it has limits the process cannot read,
// and is counted as none. Swap is counted as none: a shortage it would have
// covered is a failure told, never a kill.
//
// Every read is of a small text through a buffer on the stack: a process
// short of memory reads them too.
#include "FileAccess.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <stdlib.h>
#include <string.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// The file systems that keep their files in memory. A union over one of them
// (an overlay on a tmpfs, as live systems lay their root) tells only its own
// kind and is taken for a disk.
constexpr long kInMemory[] = {
    TMPFS_MAGIC,      // tmpfs, /dev/shm, devtmpfs
    RAMFS_MAGIC,      // ramfs: no size limit at all
    HUGETLBFS_MAGIC,  // huge pages
};

constexpr u64 kNone = ~0ull;  // no limit

// A text read line by line through a fixed buffer; a line longer than the
// buffer is passed over.
struct Lines {
  int Fd;
  char Buffer[4096];
  size_t Have, At;
};

bool LinesOpen(Lines* l, const char* path) {
  l->Have = l->At = 0;
  l->Fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  return l->Fd >= 0;
}

// The next line (its newline cut) in *line; false at the end (errno 0) or on
// a failed read (errno set).
bool LineNext(Lines* l, char** line) {
  for (bool passing = false;;) {
    char* start = l->Buffer + l->At;
    char* end = (char*)memchr(start, '\n', l->Have - l->At);
    if (end) {
      *end = 0;
      l->At = (size_t)(end - l->Buffer) + 1;
      if (passing) {
        passing = false;
        continue;
      }
      *line = start;
      return true;
    }
    // What is left moved to the front, the rest read after it.
    if (l->At == 0 && l->Have == sizeof l->Buffer) {
      passing = true;  // a line too long for the buffer
      l->Have = 0;
    } else {
      memmove(l->Buffer, start, l->Have - l->At);
      l->Have -= l->At;
    }
    l->At = 0;
    const ssize_t got = read(l->Fd, l->Buffer + l->Have, sizeof l->Buffer - l->Have);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) {
      // A last line with no newline.
      if (l->Have && !passing && l->Have < sizeof l->Buffer) {
        l->Buffer[l->Have] = 0;
        *line = l->Buffer;
        l->Have = l->At = 0;
        return true;
      }
      errno = 0;
      return false;
    }
    l->Have += (size_t)got;
  }
}

void LinesClose(Lines* l) {
  const int e = errno;
  close(l->Fd);
  errno = e;
}

// The number a text begins with; false where it begins with none.
bool Number(const char* text, u64* n) {
  while (*text == ' ' || *text == '\t') ++text;
  if (*text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long v = strtoull(text, &end, 10);
  if (errno == ERANGE) return false;
  *n = v;
  return true;
}

// The values of the lines of path that begin with keys[i] (each with its
// separator, "file " or "MemAvailable:"), times scale, into values[i]; kNone
// where no line has one. False with errno where path cannot be read.
bool Keyed(const char* path, const char* const* keys, u64* values, int n, u64 scale) {
  Lines l;
  if (!LinesOpen(&l, path)) return false;
  int left = n;
  for (int i = 0; i < n; ++i) values[i] = kNone;
  char* line;
  while (left > 0 && LineNext(&l, &line))
    for (int i = 0; i < n; ++i) {
      const size_t length = strlen(keys[i]);
      if (values[i] == kNone && strncmp(line, keys[i], length) == 0 && Number(line + length, &values[i])) {
        values[i] *= scale;
        --left;
      }
    }
  const bool read = left == 0 || errno == 0;
  LinesClose(&l);
  return read;
}

// Past this, a limit is none: the older hierarchy writes "no limit" as the
// largest count of pages it keeps.
constexpr u64 kLimitless = 1ull << 62;

// The single number a file holds: kNone for "max" or no limit, or where the
// file is not there (ENOENT: no limit at that level). False with errno.
bool Single(const char* path, u64* value) {
  Lines l;
  *value = kNone;
  if (!LinesOpen(&l, path)) return errno == ENOENT;
  char* line;
  const bool got = LineNext(&l, &line);
  const bool read = got || errno == 0;
  if (got && (strncmp(line, "max", 3) == 0 || !Number(line, value) || *value >= kLimitless)) *value = kNone;
  LinesClose(&l);
  return read;
}

// A memory hierarchy: the files a level's limit, use and cache are read
// from.
struct Hierarchy {
  const char* Limit;
  const char* Used;
  const char* Stat[2];  // memory.stat's keys of the page cache and of the part of it kept in memory
};
constexpr Hierarchy kUnified = {"memory.max", "memory.current", {"file ", "shmem "}};
constexpr Hierarchy kOlder = {"memory.limit_in_bytes", "memory.usage_in_bytes", {"total_cache ", "total_shmem "}};

// The room of one level, the folder at path (length bytes, with room for a
// name after them): kNone where it has no limit. False with errno.
bool LevelRoom(const Hierarchy& h, char* path, size_t length, u64* room) {
  const auto at = [&](const char* name) {
    path[length] = '/';
    strcpy(path + length + 1, name);
    return path;
  };
  u64 limit = kNone, used = kNone, stat[2] = {kNone, kNone};
  bool read = Single(at(h.Limit), &limit);
  *room = kNone;
  if (read && limit != kNone) {
    read = Single(at(h.Used), &used) && Keyed(at("memory.stat"), h.Stat, stat, 2, 1);
    if (used == kNone) used = 0;
    // The page cache not kept in memory is given back before a kill.
    const u64 back = stat[0] != kNone && stat[1] != kNone && stat[0] > stat[1] ? stat[0] - stat[1] : 0;
    *room = limit + back > used ? limit + back - used : 0;
  }
  path[length] = 0;
  return read;
}

// Octal escapes of mountinfo's fields (a blank is "\040") turned back in place.
void Unescape(char* s) {
  char* out = s;
  for (; *s; ++s, ++out) {
    if (s[0] == '\\' && s[1] >= '0' && s[1] <= '3' && s[2] >= '0' && s[2] <= '7' && s[3] >= '0' && s[3] <= '7') {
      *out = (char)((s[1] - '0') * 64 + (s[2] - '0') * 8 + (s[3] - '0'));
      s += 3;
    } else {
      *out = *s;
    }
  }
  *out = 0;
}

// Whether list (comma-separated) holds word.
bool Listed(const char* list, const char* word) {
  const size_t n = strlen(word);
  for (const char* p = list; p && *p;) {
    if (strncmp(p, word, n) == 0 && (p[n] == ',' || p[n] == 0)) return true;
    p = strchr(p, ',');
    if (p) ++p;
  }
  return false;
}

// A hierarchy as the process sees it: its group in it (from
// /proc/self/cgroup), where it is mounted and the group the mount's root
// shows ("" each where none).
struct View {
  char Group[HRA6_PATH_ROOM], Point[HRA6_PATH_ROOM], Root[HRA6_PATH_ROOM];
};

// The mounts of the unified hierarchy (cgroup2) and of the older one with
// the memory controller, for those views that have a group. False with
// errno.
bool Mounts(View* unified, View* older) {
  Lines l;
  if (!LinesOpen(&l, "/proc/self/mountinfo")) return false;
  char* line;
  errno = 0;
  while ((unified->Group[0] && !unified->Point[0]) || (older->Group[0] && !older->Point[0])) {
    if (!LineNext(&l, &line)) break;
    // id parent device root point options [optional ...] - type source super
    char* field[5] = {};
    char* save = nullptr;
    char* word = strtok_r(line, " ", &save);
    for (int i = 0; i < 5 && word; ++i, word = strtok_r(nullptr, " ", &save)) field[i] = word;
    while (word && strcmp(word, "-") != 0) word = strtok_r(nullptr, " ", &save);
    const char* type = word ? strtok_r(nullptr, " ", &save) : nullptr;
    const char* source = type ? strtok_r(nullptr, " ", &save) : nullptr;
    const char* super = source ? strtok_r(nullptr, " ", &save) : nullptr;
    if (!field[4] || !type || strlen(field[3]) >= HRA6_PATH_ROOM || strlen(field[4]) >= HRA6_PATH_ROOM) continue;
    View* v = strcmp(type, "cgroup2") == 0                                        ? unified
              : strcmp(type, "cgroup") == 0 && super && Listed(super, "memory") ? older
                                                                                : nullptr;
    if (!v || v->Point[0]) continue;
    strcpy(v->Root, field[3]);
    strcpy(v->Point, field[4]);
    Unescape(v->Root);
    Unescape(v->Point);
  }
  const bool read = errno == 0;
  LinesClose(&l);
  return read;
}

// The least room of the levels of v's group, from itself up to the
// hierarchy's root in view, into *room. False with errno.
bool GroupRoom(const Hierarchy& h, const View& v, u64* room) {
  if (!v.Group[0] || !v.Point[0]) return true;  // not in view
  // The group as seen below the mount's root ("/" shows every group).
  const size_t skip = strcmp(v.Root, "/") == 0 ? 0 : strlen(v.Root);
  if (skip && (strncmp(v.Group, v.Root, skip) != 0 || (v.Group[skip] && v.Group[skip] != '/'))) return true;
  char folder[2 * HRA6_PATH_ROOM + 32];  // room for a level's file name after it
  const size_t base = strlen(v.Point);
  strcpy(folder, v.Point);
  strcat(folder, v.Group + skip);
  size_t length = strlen(folder);
  while (length > base && folder[length - 1] == '/') folder[--length] = 0;
  for (;;) {
    u64 level = kNone;
    if (!LevelRoom(h, folder, length, &level)) return false;
    if (level < *room) *room = level;
    if (length <= base) return true;
    while (length > base && folder[length - 1] != '/') --length;
    while (length > base && folder[length - 1] == '/') --length;
    folder[length] = 0;
  }
}

}  // namespace

int Hra6_Ku__InMemory(int fd, u64* free_bytes) {
  struct statfs fs {};
  if (fstatfs(fd, &fs) != 0) return -1;
  if (free_bytes) {
    // A file system that counts no blocks (ramfs) has no bound.
    *free_bytes = fs.f_blocks == 0 ? kNone : (u64)fs.f_bavail * (u64)fs.f_bsize;
  }
  for (const long type : kInMemory)
    if ((long)fs.f_type == type) return 1;
  return 0;
}

int Hra6_Ku__MemoryRoom(u64* room) {
  // The machine's first: what every group's room is bounded by anyway.
  const char* const available[] = {"MemAvailable:"};
  if (!Keyed("/proc/meminfo", available, room, 1, 1024)) return -1;
  // hierarchy:controllers:group, "0::group" for the unified one.
  View unified{}, older{};
  Lines l;
  if (!LinesOpen(&l, "/proc/self/cgroup")) return -1;
  char* line;
  while (LineNext(&l, &line)) {
    char* first = strchr(line, ':');
    char* second = first ? strchr(first + 1, ':') : nullptr;
    if (!second || strlen(second + 1) >= HRA6_PATH_ROOM) continue;
    *second = 0;
    View* v = strncmp(line, "0:", 2) == 0 && first[1] == 0 ? &unified : Listed(first + 1, "memory") ? &older : nullptr;
    if (v) strcpy(v->Group, second + 1);
  }
  bool read = errno == 0;
  LinesClose(&l);
  read = read && (!unified.Group[0] && !older.Group[0] ? true : Mounts(&unified, &older)) &&
         GroupRoom(kUnified, unified, room) && GroupRoom(kOlder, older, room);
  return read ? 0 : -1;
}
