// The system's folders as the walks start from them. Each folder is noted
// once, when it is set up: its text resolved then, and the folder opened by
// that resolved text with no link followed and kept open. A walk reaches its
// root again by the noted text, again with no link followed, and takes it
// only when it is the folder kept (the kept descriptor holds the folder, so
// no other can take its number meanwhile). A system folder, or a folder
// above it, renamed, swapped for a link or another folder, or gone, makes a
// request fail; it never sends one elsewhere.
//
// A folder that no set-up saw (one that did not exist yet when it was set,
// one a table holds that the program did not make) is noted when a walk
// first meets it. Notes are found by the folder's text: a slot given a new
// text gets a new note, and the notes no text names any more give their
// place to new ones, the one unused longest first.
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
#include <string>

// The folders' texts of a run (22 user folders, two host tables of 20) with
// room for the ones replaced meanwhile.
static constexpr u32 kNotesMost = 128;

struct RootNote {
  std::string Text;      // the folder's text as the system holds it; "" a free note
  std::string Resolved;  // resolved when noted, no trailing "/"
  int Kept = -1;         // O_PATH
  dev_t Device = 0;
  ino_t Serial = 0;
  u64 Used = 0;
};

static std::mutex gNotesGate;
static RootNote gNotes[kNotesMost];
static u64 gNotesClock;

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

static void Release(RootNote& note) {
  if (note.Kept >= 0) close(note.Kept);
  note = RootNote{};
}

// Notes folder in note (under the gate); a folder that is none leaves the
// note as it was. False with errno.
static bool NoteIn(RootNote& note, const char* folder) {
  char resolved[PATH_MAX];
  if (!realpath(folder, resolved)) return false;
  const int fd = NoLinkOpen(resolved);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int e = errno;
    close(fd);
    errno = e;
    return false;
  }
  Release(note);
  note.Text = folder;
  note.Resolved = resolved;
  note.Kept = fd;
  note.Device = st.st_dev;
  note.Serial = st.st_ino;
  note.Used = ++gNotesClock;
  return true;
}

// The note of folder (under the gate): found (noted again when asked), or
// made in a free note or the one unused longest. Null with errno where the
// folder is none.
static RootNote* NoteOf(const char* folder, bool again) {
  RootNote* place = nullptr;
  for (RootNote& note : gNotes) {
    if (note.Text == folder) {
      if (again && !NoteIn(note, folder)) return nullptr;
      note.Used = ++gNotesClock;
      return &note;
    }
    if (!place || (place->Kept >= 0 && (note.Kept < 0 || note.Used < place->Used))) place = &note;
  }
  return NoteIn(*place, folder) ? place : nullptr;
}

bool Hra6_Ku__SystemFolderNote(const char* folder) {
  if (!folder || !*folder) return false;
  std::lock_guard<std::mutex> hold(gNotesGate);
  return NoteOf(folder, true) != nullptr;
}

void Hra6_Ku__SystemFoldersForget(void) {
  std::lock_guard<std::mutex> hold(gNotesGate);
  for (RootNote& note : gNotes) Release(note);
}

bool Hra6_Ku__SystemFolderResolved(const char* folder, char* out) {
  if (!folder || !*folder) return false;
  std::lock_guard<std::mutex> hold(gNotesGate);
  const RootNote* note = NoteOf(folder, false);
  if (!note) return false;
  memcpy(out, note->Resolved.c_str(), note->Resolved.size() + 1);
  return true;
}

int Hra6_Ku__SystemFolderOpen(const char* folder, char* resolved) {
  char text[PATH_MAX];
  dev_t device;
  ino_t serial;
  {
    std::lock_guard<std::mutex> hold(gNotesGate);
    const RootNote* note = folder && *folder ? NoteOf(folder, false) : nullptr;
    if (!note) return -1;
    memcpy(text, note->Resolved.c_str(), note->Resolved.size() + 1);
    device = note->Device;
    serial = note->Serial;
  }
  const int fd = NoLinkOpen(text);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_dev != device || st.st_ino != serial) {
    close(fd);
    errno = ENOENT;  // another folder stands where the noted one stood
    return -1;
  }
  memcpy(resolved, text, strlen(text) + 1);
  return fd;
}
