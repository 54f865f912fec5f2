// FILEGET: finds a package file one location per call (the primary folder,
// then local folders, then nearby and remote locations), so a caller that
// rejects what was found can resume the search where it stopped.
#include "Hra6_Ku.h"
#include "Hra4_Bru.h"
#include "Hre7_Me.h"
#include "Hrx2_Tz.h"
#include "Hrz5_Ki.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

static constexpr u32 kPathMax = 32768;
static constexpr u32 kNameCheckMax = 2048;
static constexpr u32 kFound = 177;
static constexpr u32 kRelocated = 178;
static constexpr u32 kFailed = 183;

// Characters no file name may hold, and those a portable one also avoids.
static constexpr char kForbidden[] = "/\\?*:|\"<>,;";
static constexpr char kNotPortable[] = " {}^`";
static_assert(sizeof kForbidden - 1 == 11 && sizeof kNotPortable - 1 == 5);

int Hra6_Ku__FileNameValid(HriKx_v*, const char* name, u32 length) {
  if (!name) return 0;
  for (u32 i = 0; i < length && name[i]; ++i) {
    u8 c = (u8)name[i];
    if (c < 32 || strchr(kForbidden, c)) return 0;
  }
  return 1;
}

int Hra6_Ku__FileNamePortable(HriKx_v* ctx, const char* name, u32 length) {
  if (!Hra6_Ku__FileNameValid(ctx, name, length)) return 0;
  for (u32 i = 0; i < length && name[i]; ++i) {
    u8 c = (u8)name[i];
    if (c >= 0x80 || strchr(kNotPortable, c)) return 0;
  }
  return 1;
}

int Hra6_Ku__FileGetCheck(HriKx_v* ctx, const char* path, Hrx2_Tz__PackageRequest* request) {
  if (!request->Name || !Hra6_Ku__FileNameValid(ctx, request->Name, (u32)strnlen(request->Name, kNameCheckMax)))
    return 0;
  if (request->Flags & 8) {
    // A buffer still here is from a candidate the caller gave back.
    free(request->Data);
    request->Data = nullptr;
    u64 size = 0;
    request->Data = SyKi_l.MoDz->FileRead(ctx, path, &size);
    const int error = request->Data ? 0 : errno;
    request->LoadedSize = request->Data ? size : 0;
    if (request->LoadedSize == 0) {
      free(request->Data);
      request->Data = nullptr;
    }
    // No file at the name (nothing, or no regular file) or an empty one is
    // no candidate; a file that could not be read is the system's failure,
    // not a reason to look on.
    if (error != 0 && error != ENOENT && error != ENOTDIR && error != EINVAL && error != EISDIR) {
      errno = error;
      return HRA6_CANDIDATE_UNREAD;
    }
    return request->LoadedSize != 0;
  }
  struct stat st;
  const bool looked = stat(path, &st) == 0;
  request->LoadedSize = looked && st.st_size > 0 ? (u64)st.st_size : 0;
  // Only nothing at the name is no candidate: a file the system failed to
  // look at is there, and the next location's download would take its name.
  if (!looked && errno != ENOENT && errno != ENOTDIR) return HRA6_CANDIDATE_UNREAD;
  return request->LoadedSize != 0;
}

static bool NonEmptyFile(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && st.st_size > 0;
}

// Ends the search at a file the system failed to read: it is left as it is,
// since the next location's download would write over it.
// The caller finds the reason in errno.
static int Unread(HriKx_v* ctx, const char* path) {
  const int error = errno;
  ORV_LOG(ctx, kFailed, "FILEGET STOPPED: %s cannot be read: %s; the file is kept", path, strerror(error));
  errno = error;
  return HRA6_FILEGET_UNREAD;
}

int Hra6_Ku__ToKzMi__Yz_q__KoRi(HriKx_v* ctx, Hrx2_Tz__PackageRequest* request) {
  Hrx2_Tz__PackageRequest& r = *request;
  const char* folder = r.Folder ? r.Folder : "";
  const char* name = r.Name ? r.Name : "";
  char primary[kPathMax];
  Utf8_ChyBry__Fo_wu(primary, sizeof primary, "%s%s", folder, name);
  u32 tried = (u32)r.LocalIndex + r.NearbyIndex + r.RemoteIndex;
  u32 total = 1u + r.LocalCount + r.NearbyCount + r.RemoteCount;
  u32 attempt;
  int usable = 0;
  const char* location = folder;

  if (r.StartTime == 0) {
    r.StartTime = SyKi_l.MoDz->Now();
    attempt = tried + 1;
    usable = Hra6_Ku__FileGetCheck(ctx, primary, request);
    if (usable == HRA6_CANDIDATE_UNREAD) return Unread(ctx, primary);
  } else {
    attempt = tried + 2;
    if (r.LocalIndex < r.LocalCount) {
      const char* local = r.LocalFolders && r.LocalFolders[r.LocalIndex] ? r.LocalFolders[r.LocalIndex] : "";
      location = local;
      char path[kPathMax];
      Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s", local, name);
      usable = Hra6_Ku__FileGetCheck(ctx, path, request);
      if (usable == HRA6_CANDIDATE_UNREAD) return Unread(ctx, path);
      if (usable && (r.Flags & 0x10)) {
        SyKi_l.MoDz->FileMove(ctx, primary, path, nullptr);
        if (NonEmptyFile(primary))
          ORV_LOG(ctx, kRelocated, "CONTENT RELOCATED: %s from %s", primary, path);
        else
          ORV_LOG(ctx, kFailed, "CONTENT FAILED to RELOCATE: %s from %s", primary, path);
      }
      r.LocalIndex++;
    } else if (r.NearbyIndex < r.NearbyCount) {
      ORV_FATAL(ctx, kFailed, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n",
                "Hra6_Ku__ToKzMi__Yz_q__KoRi", "MoDz__Hra6_Ku__FILEGET__ToKzMi", 134);
      return ORV_ALL_FAILED;
    } else if (r.RemoteIndex >= r.RemoteCount) {
      ORV_LOG(ctx, kFailed,
              "FILEGET ALL_FAILED ( No More Locations to Try ): Fo=[ ToKa_%u Kry_%u Gwo_%u ] Va=%s",
              (u32)r.LocalCount, (u32)r.NearbyCount, (u32)r.RemoteCount, name);
      return ORV_ALL_FAILED;
    } else {
      const char** remote = r.RemoteLocations;
      u16 i = r.RemoteIndex;
      const char* base = remote && remote[i] ? remote[i] : "";
      location = base;
      if (Hra4_Bru__NETSERV__ToKzMi__Yz_q(ctx, base, folder, name) == ORV_OK) {
        usable = Hra6_Ku__FileGetCheck(ctx, primary, request);
        if (usable == HRA6_CANDIDATE_UNREAD) return Unread(ctx, primary);
        if (usable && i != 0) {
          // A location that worked is tried first from now on.
          const char* first = remote[0];
          remote[0] = remote[i];
          remote[i] = first;
          location = remote[i];
        }
      }
      r.RemoteIndex++;
    }
  }
  r.Duration = SyKi_l.MoDz->Now() - r.StartTime;
  ORV_LOG(ctx, kFound, "FILEGET[ %u/%u ]_%s: %s %1.1fs @ %s", attempt, total, usable ? "FOUND" : "MISS", name,
          r.Duration, location);
  return usable ? ORV_OK : ORV_NOT_FOUND;
}
