// The system's folders as the walks start from them. Each folder is noted
// once: by the start as it makes it (its text resolved then, and the folder
// opened by that resolved text with no link followed), or by the
// descriptor a walk made it at. The note keeps the folder open. A walk
// reaches its root again by the noted text, again with no link followed,
// and takes it only when it is the folder kept (the kept descriptor holds
// the folder, so no other can take its number meanwhile). A system folder,
// or a folder above it, renamed, swapped for a link or another folder, or
// gone, makes a request fail; it never sends one elsewhere.
//
// A note is never given up while the program runs (only at the shut-down's
// forgetting) and never taken again through the folder's text: a note
// dropped and taken again would be whatever a link swapped in by then leads
// to. A full table refuses a new note, whose folder then takes no requests.
// A folder of the system's that no set-up saw (one that did not exist yet
// when it was set) is noted when a walk first meets it only where its text
// leads there with no link at all; one inside a noted folder is reached by
// the walk from that folder anyway, no link followed out of it.
#include "FileAccess.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/openat2.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>

// The folders' texts of a run (22 user folders, two host tables of 20) with
// room for many more made meanwhile.
static constexpr u32 kNotesMost = 256;

// Its texts are of fixed room, so that a note short of memory is never one.
struct RootNote {
  char Text[PATH_MAX];      // the folder's text as the system holds it; "" a free note
  char Resolved[PATH_MAX];  // with no link in it, no trailing "/"
  int Kept = -1;         // O_PATH
  dev_t Device = 0;
  ino_t Serial = 0;
};

static std::mutex gNotesGate;
// Never destroyed: a worker's file step may read them while the process
// ends, after its exit handlers have run.
static RootNote (&gNotes)[kNotesMost] = *new RootNote[1][kNotesMost];

// An absolute text opened (O_PATH) with no link followed on the way: in one
// call where the kernel can, else one name at a time from "/" (also where
// openat2 refused, whatever it answered: the names then tell).
static int NoLinkOpen(const char* text) {
  open_how how{};
  how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
  how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  const int fd = (int)syscall(SYS_openat2, AT_FDCWD, text, &how, sizeof how);
  if (fd >= 0) return fd;
  int at = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (const char* p = text; at >= 0;) {
    while (*p == '/') ++p;
    const size_t n = strcspn(p, "/");
    if (n == 0) break;
    if (n > HRA6_NAME_MAX) {
      close(at);
      errno = ENAMETOOLONG;
      return -1;
    }
    char name[HRA6_NAME_MAX + 1];
    memcpy(name, p, n);
    name[n] = 0;
    const int next = openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int e = errno;
    close(at);
    errno = e;
    at = next;
    p += n;
  }
  return at;
}

// The note of folder's text (under the gate), or null.
static RootNote* Noted(const char* folder) {
  for (RootNote& note : gNotes)
    if (note.Kept >= 0 && strcmp(note.Text, folder) == 0) return &note;
  return nullptr;
}

// Whether the noted folder still stands where it was noted: reached again
// by its text with no link, the same folder. Closes nothing of the note.
static bool Stands(const RootNote& note) {
  const int fd = NoLinkOpen(note.Resolved);
  if (fd < 0) return false;
  struct stat st;
  const bool same = fstat(fd, &st) == 0 && st.st_dev == note.Device && st.st_ino == note.Serial;
  close(fd);
  if (!same) errno = ENOENT;  // another folder stands where the noted one stood
  return same;
}

// A new note (under the gate) of folder's text as the folder fd (taken: a
// note keeps it, a failure closes it) whose link-free text is resolved.
// False with errno.
static bool NoteNew(const char* folder, const char* resolved, int fd) {
  RootNote* place = nullptr;
  for (RootNote& note : gNotes)
    if (!place && note.Kept < 0) place = &note;
  struct stat st;
  int e = ENOSPC;  // the table is full
  if (place && strlen(folder) >= sizeof place->Text) place = nullptr, e = ENAMETOOLONG;
  else if (place && fstat(fd, &st) != 0) place = nullptr, e = errno;
  else if (place && !S_ISDIR(st.st_mode)) place = nullptr, e = ENOTDIR;
  // One "/" between the names, none at the end: the form the walks match.
  char text[PATH_MAX];
  size_t length = 0;
  for (const char* p = resolved; place;) {
    while (*p == '/') ++p;
    const size_t n = strcspn(p, "/");
    if (n == 0) break;
    if (length + 1 + n >= sizeof text) {
      place = nullptr, e = ENAMETOOLONG;
      break;
    }
    text[length++] = '/';
    memcpy(text + length, p, n);
    length += n;
    p += n;
  }
  if (!place) {
    close(fd);
    errno = e;
    return false;
  }
  text[length] = 0;
  memcpy(place->Text, folder, strlen(folder) + 1);
  memcpy(place->Resolved, length ? text : "/", length ? length + 1 : 2);
  place->Kept = fd;
  place->Device = st.st_dev;
  place->Serial = st.st_ino;
  return true;
}

// A text with no "." or ".." part, or false: it names one folder as it reads.
static bool Plain(const char* text) {
  for (const char* p = text; *p;) {
    while (*p == '/') ++p;
    const size_t n = strcspn(p, "/");
    if ((n == 1 && p[0] == '.') || (n == 2 && p[0] == '.' && p[1] == '.')) return false;
    p += n;
  }
  return true;
}

// The note of folder (under the gate), made on a first use where its text
// is absolute and leads to a folder with no link on the way. Null with errno.
static const RootNote* NoteOf(const char* folder) {
  if (const RootNote* note = Noted(folder)) return note;
  if (folder[0] != '/' || !Plain(folder)) {
    errno = ENOENT;
    return nullptr;
  }
  const int fd = NoLinkOpen(folder);
  if (fd < 0 || !NoteNew(folder, folder, fd)) return nullptr;
  return Noted(folder);
}

bool Hra6_Ku__SystemFolderNote(const char* folder) {
  if (!folder || !*folder) return false;
  std::lock_guard<std::mutex> hold(gNotesGate);
  // Noted once: a folder no longer where it was noted stays refused.
  if (const RootNote* note = Noted(folder)) return Stands(*note);
  char resolved[PATH_MAX];
  if (!realpath(folder, resolved)) return false;
  const int fd = NoLinkOpen(resolved);
  return fd >= 0 && NoteNew(folder, resolved, fd);
}

bool Hra6_Ku__SystemFolderNoteAt(const char* folder, int fd, const char* walked) {
  if (!folder || !*folder || !walked || walked[0] != '/' || !Plain(walked)) {
    errno = EINVAL;
    return false;
  }
  const int kept = openat(fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (kept < 0) return false;
  std::lock_guard<std::mutex> hold(gNotesGate);
  if (RootNote* note = Noted(folder)) {
    struct stat st;
    if (fstat(kept, &st) == 0 && st.st_dev == note->Device && st.st_ino == note->Serial) {
      close(kept);
      return true;
    }
    // Another folder noted under the text that still stands keeps its note.
    if (Stands(*note)) {
      close(kept);
      errno = EEXIST;
      return false;
    }
    // Made anew where the noted one was: the note is the new folder's.
    close(note->Kept);
    *note = RootNote{};
  }
  return NoteNew(folder, walked, kept);
}

void Hra6_Ku__SystemFoldersForget(void) {
  std::lock_guard<std::mutex> hold(gNotesGate);
  for (RootNote& note : gNotes) {
    if (note.Kept >= 0) close(note.Kept);
    note = RootNote{};
  }
}

bool Hra6_Ku__SystemFolderResolved(const char* folder, char* out) {
  if (!folder || !*folder) return false;
  std::lock_guard<std::mutex> hold(gNotesGate);
  const RootNote* note = NoteOf(folder);
  if (!note) return false;
  memcpy(out, note->Resolved, strlen(note->Resolved) + 1);
  return true;
}

int Hra6_Ku__SystemFolderOpen(const char* folder, char* resolved) {
  char text[PATH_MAX];
  dev_t device;
  ino_t serial;
  {
    std::lock_guard<std::mutex> hold(gNotesGate);
    const RootNote* note = folder && *folder ? NoteOf(folder) : nullptr;
    if (!note) return -1;
    memcpy(text, note->Resolved, strlen(note->Resolved) + 1);
    device = note->Device;
    serial = note->Serial;
  }
  const int fd = NoLinkOpen(text);
  if (fd < 0) return -1;
  struct stat st;
  const bool looked = fstat(fd, &st) == 0;
  if (!looked || st.st_dev != device || st.st_ino != serial) {
    // A status call the system failed says nothing of the folder; else
    // another folder stands where the noted one stood.
    const int error = looked ? ENOENT : errno;
    close(fd);
    errno = error;
    return -1;
  }
  memcpy(resolved, text, strlen(text) + 1);
  return fd;
}
