#include "Hra6_Ku.h"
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

static constexpr u32 kPathMax = 32768;

// folder + name, or the folder alone when there is no name.
static void JoinPath(char* out, const char* folder, const char* name) {
  if (name)
    Utf8_ChyBry__Fo_wu(out, kPathMax, "%s%s", folder, name);
  else
    Utf8_ChyBry__Fo_wu(out, kPathMax, "%s", folder);
}

int Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(HriKx_v*, const char* path) {
  char buffer[kPathMax];
  Utf8_ChyBry__Fo_wu(buffer, sizeof buffer, "%s", path);
  for (char* p = buffer + 1; *p; ++p) {
    if (*p != '/') continue;
    *p = 0;
    if (Hra6_Ku__FolderMake(buffer, 0777) != 0 && errno != EEXIST) {
      int e = errno;
      SyKi_l.MoDz->Print("PATH_Make: Err#%u: %s @ %s & %s", (u32)e, Hrz4_Bu__TrxVa__Text(e), buffer, path);
      return ORV_FOLDER_NOT_MADE;
    }
    *p = '/';
  }
  return ORV_OK;
}

i64 Hra6_Ku__ToKzKy__FrzHa_du__KoRi(FILE* file) {
  struct stat st;
  if (fstat(fileno(file), &st) != 0) return 0;
  return (i64)st.st_size;
}

FILE* Hra6_Ku__ToKz__Chz__ToKzKy_l__KoRi(HriKx_v*, const char* folder, const char* name) {
  char path[kPathMax];
  JoinPath(path, folder, name);
  return fopen(path, "wb");
}

int Hra6_Ku__ToKz__ChxSpo_Yz_wq__KoRi(HriKx_v*, const char* folder, const char* name) {
  char path[kPathMax];
  JoinPath(path, folder, name);
  // A file: a folder under the name stays.
  return unlink(path) == 0 ? ORV_OK : ORV_WRONG_KIND;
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

int Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(HriKx_v* ctx, const char* destination_folder, const char* source_folder,
                                   const char* name) {
  char source[kPathMax], destination[kPathMax];
  JoinPath(source, source_folder, name);
  JoinPath(destination, destination_folder, name);

  // Only a regular file is copied, and found so without waiting: a FIFO's
  // open would wait for a writer, its read for data.
  int in = Hra6_Ku__OpenRegular(AT_FDCWD, source, false);
  if (in < 0) return ORV_WRONG_KIND;
  {
    struct stat st;
    if (lockf(in, F_TLOCK, 0) != 0) {
      close(in);
    } else if (fstat(in, &st) != 0 || st.st_size == 0) {
      lockf(in, F_ULOCK, 0);
      close(in);
    } else {
      Hra6_Ku__Replace replace;
      const int out = Hra6_Ku__ReplaceOpen(&replace, destination, nullptr, st.st_mode & 07777);
      bool done = false;
      if (out >= 0) {
        done = FastCopy(in, out, (u64)st.st_size);
        done = Hra6_Ku__ReplaceClose(&replace, nullptr, out, done, nullptr) == HRA6_STEP_NONE && done;
      }
      lockf(in, F_ULOCK, 0);
      close(in);
      if (done) return ORV_OK;
    }
  }
  u64 size = 0;
  void* data = Hra6_Ku__ToKz__TxCho__KuToChz__Frz_p__KoRi(ctx, source, &size);
  if (!data || size == 0) {
    free(data);
    return ORV_WRONG_KIND;
  }
  int r = Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(ctx, destination, nullptr, data, size);
  free(data);
  return r == ORV_OK ? ORV_OK : ORV_WRONG_KIND;
}

// A move over a file replaces it as durably as a write does; one the rename
// cannot make (another file system) is a copy and a delete.
int Hra6_Ku__ToKz__ChyGe_Yz_wq__KoRi(HriKx_v* ctx, const char* destination_folder, const char* source_folder,
                                     const char* name) {
  char source[kPathMax], destination[kPathMax];
  JoinPath(source, source_folder, name);
  JoinPath(destination, destination_folder, name);
  int error = 0;
  if (Hra6_Ku__FileMoveReplace(source, destination, &error) == HRA6_STEP_NONE) return ORV_OK;
  int r = Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(ctx, destination_folder, source_folder, name);
  if (r != ORV_OK) return r;
  return Hra6_Ku__ToKz__ChxSpo_Yz_wq__KoRi(ctx, source_folder, name);
}

void* Hra6_Ku__ToKz__TxCho__KuToChz__Frz_p__KoRi(HriKx_v*, const char* path, u64* out_size) {
  *out_size = 0;
  const int fd = Hra6_Ku__OpenRegular(AT_FDCWD, path, false);
  FILE* f = fd >= 0 ? fdopen(fd, "rb") : nullptr;
  if (!f) {
    if (fd >= 0) close(fd);
    return nullptr;
  }
  flockfile(f);
  i64 size = Hra6_Ku__ToKzKy__FrzHa_du__KoRi(f);
  void* data = nullptr;
  u64 got = 0;
  if (size > 0) {
    data = malloc((size_t)size);
    if (data) got = fread(data, 1, (size_t)size, f);
  }
  funlockfile(f);
  fclose(f);
  if (data && got == 0) {
    free(data);
    data = nullptr;
  }
  *out_size = got;
  return data;
}

// Through the durable replace: a failure at any step, the folder's sync
// included, is one (with its errno left): the caller may be about to remove
// the only other copy. The new bytes wait in an unnamed temporary: the
// folder is the requests' and the user's, any name in it theirs.
int Hra6_Ku__ToKz__DuCho__Yz_wq__KoRi(HriKx_v*, const char* folder, const char* name, const void* data, u64 size) {
  char path[kPathMax];
  JoinPath(path, folder, name);
  int error = 0;
  const u32 step = Hra6_Ku__FileReplace(path, nullptr, data, size, 0666, &error, nullptr);
  errno = step ? error : 0;
  return step == HRA6_STEP_NONE ? ORV_OK : ORV_WRONG_KIND;
}
