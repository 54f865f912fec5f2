#include "FileAccess.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hre7_Me.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

static constexpr u32 kPathMax = 32768;

// folder + name, or the folder alone when there is no name.
static void JoinPath(char* out, const char* folder, const char* name) {
  if (name)
    Utf8_ChyBry__Fo_wu(out, kPathMax, "%s%s", folder, name);
  else
    Utf8_ChyBry__Fo_wu(out, kPathMax, "%s", folder);
}

// The bridge's folder maker, as the program's own tools make theirs
// (Hra6_Ku__FolderMade).
int Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(HriKx_v* ctx, const char* path) {
  Hra6_Ku__Walk walk;
  const int at = Hra6_Ku__FolderMade(ctx, path, &walk, nullptr);
  if (at < 0) return ORV_FOLDER_NOT_MADE;
  close(at);
  return ORV_OK;
}

i64 Hra6_Ku__ToKzKy__FrzHa_du__KoRi(FILE* file) {
  struct stat st;
  if (fstat(fileno(file), &st) != 0) return 0;
  return (i64)st.st_size;
}

// What the bridge's folder and name functions do, they do relative to the
// descriptor this gives (walk standing on it).
static int FolderWalkedTo(HriKx_v* ctx, const char* folder, const char* name, char* last, Hra6_Ku__Walk* walk) {
  char path[kPathMax];
  JoinPath(path, folder, name);
  const char* slash = strrchr(path, '/');
  const size_t head = slash ? (size_t)(slash - path) + 1 : 0;
  if (!slash || head >= HRA6_PATH_ROOM || strlen(slash + 1) > HRA6_NAME_MAX || !slash[1]) {
    errno = slash ? ENAMETOOLONG : EINVAL;
    return -1;
  }
  memcpy(last, slash + 1, strlen(slash + 1) + 1);
  path[head] = 0;
  return Hra6_Ku__FolderWalked(ctx, path, walk, nullptr);
}

int Hra6_Ku__PathFolderWalked(HriKx_v* ctx, const char* folder, const char* name, char* last) {
  Hra6_Ku__Walk walk;
  return FolderWalkedTo(ctx, folder, name, last, &walk);
}

// A create is the file layer's one save of an empty file, and then a stream
// on the file that took the name, which its caller writes as "wb" would
// (in place, from its start). So the file at the name is emptied only once
// the empty file is on the disk, keeping its mode, owner and links: a failed
// create leaves it as it was. Only a plain file (or none) is taken: a FIFO
// at the name is never opened (its open would wait for a reader), anything
// else that is no plain file is refused at once and gets no byte, and a link
// there is refused and stays, as "wb" with no link followed refuses it.
FILE* Hra6_Ku__ToKz__Chz__ToKzKy_l__KoRi(HriKx_v* ctx, const char* folder, const char* name) {
  char path[kPathMax];
  JoinPath(path, folder, name);
  Hra6_Ku__Replace replace;
  const int fd = Hra6_Ku__ReplaceOpen(ctx, &replace, path, 0666 | HRA6_MODE_LINK_KEPT | HRA6_MODE_HANDED);
  if (fd < 0) return nullptr;
  // The stream made before the commit: one short of memory fails the create
  // with the file as it was.
  FILE* file = fdopen(replace.Handed, "wb");
  int error = file ? 0 : errno;
  const u32 step = Hra6_Ku__ReplaceClose(&replace, nullptr, fd, file != nullptr, file ? &error : nullptr);
  if (file && step == HRA6_STEP_NONE) return file;
  if (file) fclose(file);
  else close(replace.Handed);
  errno = error;
  return nullptr;
}

int Hra6_Ku__PathFolder(const char* folder, const char* name, char* last) {
  char path[kPathMax];
  JoinPath(path, folder, name);
  char* slash = strrchr(path, '/');
  const char* tail = slash ? slash + 1 : path;
  const size_t head = slash ? (size_t)(slash - path) + 1 : 0;
  if (head >= HRA6_PATH_ROOM || strlen(tail) > HRA6_NAME_MAX) {
    errno = ENAMETOOLONG;
    return -1;
  }
  memcpy(last, tail, strlen(tail) + 1);
  if (slash) slash[1] = 0;
  // A copy's source folder: a link on the way followed only as the writers'
  // own walk follows it.
  return Hra6_Ku__TextOpen(AT_FDCWD, slash ? path : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The slots take a folder and a name; the operations work relative to the
// folder, so that the two may be longer together than any path.
int Hra6_Ku__ToKz__ChxSpo_Yz_wq__KoRi(HriKx_v* ctx, const char* folder, const char* name) {
  char last[HRA6_NAME_MAX + 1];
  const int dir = Hra6_Ku__PathFolderWalked(ctx, folder, name, last);
  // A file: a folder under the name stays.
  const bool removed = dir >= 0 && unlinkat(dir, last, 0) == 0;
  if (dir >= 0) close(dir);
  return removed ? ORV_OK : ORV_WRONG_KIND;
}

int Hra6_Ku__ToKz__ChxYu_Yz_wq__KoRi(HriKx_v* ctx, const char* folder, const char* name) {
  const char* recycle = SyKi_l.Paths[SYKI_PATH_RECYCLE];
  if (!recycle) return ORV_WRONG_KIND;
  return Hra6_Ku__ToKz__ChyGe_Yz_wq__KoRi(ctx, recycle, folder, name);
}

// Kernel fast paths: a clone, then copy_file_range, then sendfile; each must
// move the whole size, else the copy falls back to a read and a write.
static bool FastCopy(int in, int out, u64 size) {
  if (ioctl(out, FICLONE, in) == 0) return true;
  if (errno == EXDEV) return false;
  u64 done = 0;
  while (done < size) {
    ssize_t n = copy_file_range(in, nullptr, out, nullptr, size - done, 0);
    if (n <= 0) break;
    done += (u64)n;
  }
  if (done == size) return true;
  if (done != 0) return false;  // partial: restart cleanly in the fallback
  off_t offset = 0;
  while ((u64)offset < size) {
    u64 chunk = size - (u64)offset;
    if (chunk > 0x7FFFF000u) chunk = 0x7FFFF000u;
    ssize_t n = sendfile(out, in, &offset, chunk);
    if (n <= 0) break;
  }
  return (u64)offset == size;
}

// Every byte of in to out: the fast paths, else a read and a write of each
// piece from the start.
bool Hra6_Ku__CopyBytes(int in, int out, u64 size) {
  if (FastCopy(in, out, size)) return true;
  if (ftruncate(out, 0) != 0 || lseek(out, 0, SEEK_SET) != 0) return false;
  char piece[16384];
  for (u64 done = 0; done < size;) {
    const ssize_t n = pread(in, piece, size - done < sizeof piece ? (size_t)(size - done) : sizeof piece, (off_t)done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || !Hra6_Ku__WriteAll(out, piece, (u64)n)) return false;
    done += (u64)n;
  }
  return true;
}

// Through the file layer's one save (Hra6_Ku__ReplaceOpenAt), in an unnamed
// temporary beside the destination: the folder is the requests' and the
// user's, any name in it theirs. A plain file already at the destination is
// saved over as a create saves over it: it keeps its owner, group,
// attributes and mode, and where a replace cannot keep it so, the copy waits
// in a spool on the disk and goes over it only at the commit. A link at the destination
// is followed to its file inside the system's folders with walk (standing on
// to_folder), else refused and kept. Only a regular file with bytes is
// copied, and found so without waiting: a FIFO's open would wait for a
// writer, its read for data. A new file takes the source's permission bits
// less the umask, never its set-user or set-group bit.
static int CopyAt(HriKx_v* ctx, Hra6_Ku__Walk* walk, int from_folder, const char* from, int to_folder, const char* to,
                  bool nofollow) {
  const int in = Hra6_Ku__OpenRegular(from_folder, from, nofollow);
  if (in < 0) return ORV_WRONG_KIND;
  struct stat st, was;
  bool done = false;
  if (fstat(in, &st) == 0 && st.st_size > 0) {
    // The source itself under another name (a second link of it) already
    // holds every byte.
    done = fstatat(to_folder, to, &was, AT_SYMLINK_NOFOLLOW) == 0 && was.st_dev == st.st_dev &&
           was.st_ino == st.st_ino;
    Hra6_Ku__Replace replace;
    const int out = done ? -1 : Hra6_Ku__ReplaceOpenAt(ctx, walk, &replace, to_folder, to, st.st_mode & 0777);
    if (out >= 0) {
      const bool copied = Hra6_Ku__CopyBytes(in, out, (u64)st.st_size);
      int error = 0;
      done = Hra6_Ku__ReplaceClose(&replace, nullptr, out, copied, &error) == HRA6_STEP_NONE && copied;
    }
  }
  close(in);
  return done ? ORV_OK : ORV_WRONG_KIND;
}

int Hra6_Ku__FileCopyAt(int from_folder, const char* from, int to_folder, const char* to, bool nofollow) {
  return CopyAt(nullptr, nullptr, from_folder, from, to_folder, to, nofollow);
}

// Both folders opened, each with its last part.
struct SlotPaths {
  int From = -1, To = -1;
  char FromName[HRA6_NAME_MAX + 1], ToName[HRA6_NAME_MAX + 1];
  Hra6_Ku__Walk ToWalk;  // standing on To
  // The source as named (a file may come from the launch folder, which is
  // none of the system's); the destination, where the file is written,
  // walked to.
  SlotPaths(HriKx_v* ctx, const char* destination_folder, const char* source_folder, const char* name) {
    From = Hra6_Ku__PathFolder(source_folder, name, FromName);
    To = FolderWalkedTo(ctx, destination_folder, name, ToName, &ToWalk);
  }
  ~SlotPaths() {
    if (From >= 0) close(From);
    if (To >= 0) close(To);
  }
  bool Open() const { return From >= 0 && To >= 0; }
};

int Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(HriKx_v* ctx, const char* destination_folder, const char* source_folder,
                                   const char* name) {
  SlotPaths paths(ctx, destination_folder, source_folder, name);
  if (!paths.Open()) return ORV_WRONG_KIND;
  return CopyAt(ctx, &paths.ToWalk, paths.From, paths.FromName, paths.To, paths.ToName, false);
}

int Hra6_Ku__ToKz__ChyGe_Yz_wq__KoRi(HriKx_v* ctx, const char* destination_folder, const char* source_folder,
                                     const char* name) {
  const SlotPaths paths(ctx, destination_folder, source_folder, name);
  if (!paths.Open()) return ORV_WRONG_KIND;
  return Hra6_Ku__FileMoveAt(paths.From, paths.FromName, paths.To, paths.ToName, false);
}

// A read that ends short (an I/O error, the file cut meanwhile) or finds no
// memory fails with its errno, never handing back part of the file as all of
// it: a caller may judge the bytes and remove a file it took for damaged. An
// empty file gives null with errno 0.
void* Hra6_Ku__ToKz__TxCho__KuToChz__Frz_p__KoRi(HriKx_v*, const char* path, u64* out_size) {
  *out_size = 0;
  const int fd = Hra6_Ku__OpenRegular(AT_FDCWD, path, false);
  FILE* f = fd >= 0 ? fdopen(fd, "rb") : nullptr;
  if (!f) {
    const int error = errno;
    if (fd >= 0) close(fd);
    errno = error;
    return nullptr;
  }
  flockfile(f);
  // Its size looked at here, a failure kept: an unread file is no empty one.
  struct stat st;
  const i64 size = fstat(fd, &st) == 0 ? (i64)st.st_size : -1;
  void* data = nullptr;
  int error = size < 0 ? errno : 0;
  if (size > 0) {
    data = malloc((size_t)size);
    errno = 0;
    if (!data) error = ENOMEM;
    else if (fread(data, 1, (size_t)size, f) != (size_t)size) error = errno ? errno : EIO;
  }
  funlockfile(f);
  fclose(f);
  if (error) {
    free(data);
    errno = error;
    return nullptr;
  }
  errno = 0;
  *out_size = data ? (u64)size : 0;
  return data;
}

// Through the file layer's one save: a failure at any step, the folder's
// sync included, is one (with its errno left): the caller may be about to
// remove the only other copy. A file that is there is saved as a create
// saves it (its mode, owner and links kept); the new bytes wait in the
// layer's own temporary: the folder is the requests' and the user's, any
// name in it theirs.
int Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(HriKx_v* ctx, const char* folder, const char* name, const void* data, u64 size) {
  char path[kPathMax];
  JoinPath(path, folder, name);
  Hra6_Ku__Replace replace;
  const int fd = Hra6_Ku__ReplaceOpen(ctx, &replace, path, 0666);
  if (fd < 0) return ORV_WRONG_KIND;
  int error = 0;
  u32 step = HRA6_STEP_WRITE;
  if (!Hra6_Ku__WriteAll(fd, data, size)) {
    error = errno;
    Hra6_Ku__ReplaceClose(&replace, nullptr, fd, false, nullptr);
  } else {
    step = Hra6_Ku__ReplaceClose(&replace, nullptr, fd, true, &error);
  }
  errno = step ? error : 0;
  return step == HRA6_STEP_NONE ? ORV_OK : ORV_WRONG_KIND;
}
