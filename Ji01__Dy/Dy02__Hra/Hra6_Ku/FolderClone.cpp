// The folder clone: every regular file of one folder copied into another,
// by plain concatenation of the folder texts (both end in "/"). With the
// overwrite flag clear only files already present in the destination are
// refreshed. The working directory is left alone: brains run at once.
#include "Hra6_Ku.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"

#include <dirent.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>

static constexpr u32 kAsset = Orvanta__LogCode(2, 6, 1);
static constexpr u32 kPathRoom = 32768;

static bool Regular(DIR* d, const struct dirent* e) {
  if (e->d_type == DT_REG) return true;
  if (e->d_type != DT_UNKNOWN) return false;
  struct stat st;
  return fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

static bool Exists(const char* path) {
  FILE* f = Hra6_Ku__StreamOpenRegular(path);
  if (f) fclose(f);
  return f != nullptr;
}

u32 Hra6_Ku__FuYyCho_ToVoFry_Yz_wq(HriKx_v* ctx, u32 overwrite, const char* source, const char* destination) {
  Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(ctx, source);
  Hra6_Ku__KuTu_Chz_Yz_wq__KoRi(ctx, destination);
  const bool log = SyKi_l.MoDz != nullptr;
  if (log) ORV_LOG(ctx, kAsset, "Directory_Cloning Directories %s to %s", source, destination);
  int found = 0, cloned = 0;
  if (DIR* d = opendir(source)) {
    char path[kPathRoom];
    while (const struct dirent* e = readdir(d)) {
      if (e->d_name[0] == '.' || !Regular(d, e)) continue;
      ++found;
      const u32 n = Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s", destination, e->d_name);
      if (n == 0 || n >= sizeof path) continue;  // never a cut path
      if (!overwrite && !Exists(path)) continue;
      const int r = Hra6_Ku__ToKz__Cho_Yz_wq__KoRi(ctx, destination, source, e->d_name);
      ++cloned;
      if (log) ORV_LOG(ctx, kAsset, "#%d %s %s ", cloned, r ? "FAILED to clone" : "Cloned", e->d_name);
    }
    closedir(d);
  }
  if (cloned > 0) {
    if (log)
      ORV_LOG(ctx, kAsset, "Hrx5_Ji: Directory_Cloning found %d files @ %s and cloned %d into %s", found, source,
              cloned, destination);
    return 0;
  }
  if (log) ORV_LOG(ctx, kAsset, "Hrx5_Ji: Directory_Clone FAILED to find files @ %s", source);
  return 0;
}
