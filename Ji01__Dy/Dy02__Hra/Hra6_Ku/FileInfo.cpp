// File information, the whole-file read and the three attribute setters.
// The information lines go to the console only and never show a password
// field: "x" stands where the account database keeps one.
#include "Hra6_Ku.h"
#include "Hrz5_Ki.h"

#include <fcntl.h>
#include <grp.h>
#include <math.h>
#include <pwd.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

static const char* Or(const char* text) { return text ? text : "?"; }

static void AccountLines(u32 group_id, u32 user_id) {
  long room = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(room > 0 ? (size_t)room * 4 : 65536);
  struct group g, *found_group = nullptr;
  if (getgrgid_r(group_id, &g, buffer.data(), buffer.size(), &found_group) == 0 && found_group)
    ORV_PRINT("OS_Grp %d: %s pwd= %s\n", (int)group_id, Or(g.gr_name), "x");
  struct passwd p, *found_user = nullptr;
  if (getpwuid_r(user_id, &p, buffer.data(), buffer.size(), &found_user) == 0 && found_user)
    ORV_PRINT("KeHrzBu %d: %s pwd= %s Alt-Login=%s home=%s shell=%s\n", (int)user_id, Or(p.pw_name), "x",
              Or(p.pw_gecos), Or(p.pw_dir), Or(p.pw_shell));
}

static f64 Seconds(const struct timespec& t) { return (f64)t.tv_sec + (f64)t.tv_nsec * 1e-9; }

int Hra6_Ku__ToKz__SuKro_My_Yz_wq(FILE* stream, Hra6_Ku__TaKro_t* record) {
  struct stat st;
  if (!stream || fstat(fileno(stream), &st) != 0) {
    memset(record, 0, sizeof *record);
    return ORV_WRONG_KIND;
  }
  record->End = (u64)st.st_size;
  record->Device = (u32)st.st_dev;
  record->Serial = (u64)st.st_ino;
  record->Created = record->Written = Seconds(st.st_mtim);
  record->Read = Seconds(st.st_atim);
  record->Guarded = Seconds(st.st_ctim);
  record->Mode = (u32)st.st_mode;
  record->TileCount = (u64)st.st_blocks;
  record->TileSize = (u32)st.st_blksize;
  record->HardLinks = (u32)st.st_nlink;
  record->GroupId = (u32)st.st_gid;
  record->UserId = (u32)st.st_uid;
  if (SyKi_l.MoDz) {
    ORV_PRINT(" Dev %zd rdev %zd", (ssize_t)st.st_dev, (ssize_t)st.st_rdev);
    AccountLines(record->GroupId, record->UserId);
  }
  return ORV_OK;
}

// One allocation, one read: the data, then one to eight zero bytes up to a
// multiple of 8, so callers scan it as text or in 8-byte words.
void* Hra6_Ku__ToKz__TxCho__KuToChzBroHi8__Frz_p(HriKx_v*, const char* path, u64* out_length, u64* out_capacity) {
  FILE* f = Hra6_Ku__StreamOpenRegular(path);
  if (!f) return nullptr;
  flockfile(f);
  const i64 size = Hra6_Ku__ToKzKy__FrzHa_du__KoRi(f);
  u8* data = nullptr;
  u64 length = 0, capacity = 0;
  bool untouched = false;
  if (size < 0 || (u64)size > 0xFFFFFFFEull) {
    untouched = true;
  } else if (size > 0) {
    const u64 room = (((u64)size + 7) & ~7ull) + 8;
    data = (u8*)malloc(room);
    if (data) {
      const size_t got = fread_unlocked(data, 1, (size_t)size, f);
      if (got == (size_t)size) {
        memset(data + got, 0, room - got);
        length = (u64)size;
        capacity = room;
      } else {  // a file that shrank under the read
        free(data);
        data = nullptr;
      }
    }
  }
  funlockfile(f);
  fclose(f);
  if (untouched) return nullptr;
  if (out_length) *out_length = length;
  if (out_capacity) *out_capacity = capacity;
  return data;
}

int Hra6_Ku__ToKz__ChyGy_Yz_wq(FILE* stream, u64 length) {
  if (!stream || length > (u64)INT64_MAX || fflush(stream) != 0) return ORV_WRONG_KIND;
  return ftruncate(fileno(stream), (off_t)length) == 0 ? ORV_OK : ORV_WRONG_KIND;
}

int Hra6_Ku__ToKzKy__KeChe_ChyYz(FILE* stream) {
  if (!stream) return ORV_WRONG_KIND;
  return fchmod(fileno(stream), S_IRUSR | S_IWUSR) == 0 ? ORV_OK : ORV_WRONG_KIND;
}

// Whole seconds and nanoseconds in 64 bits: dates past 2038 and fractions
// stay as given.
int Hra6_Ku__ToKz__ChyGi(HriKx_v*, const char* path, f64 seconds) {
  if (!path || !(seconds >= 0.0) || seconds >= 9.2e18) return ORV_WRONG_KIND;
  const f64 whole = floor(seconds);
  struct timespec times[2];
  times[0].tv_sec = (time_t)whole;
  times[0].tv_nsec = (long)((seconds - whole) * 1e9);
  if (times[0].tv_nsec > 999999999) times[0].tv_nsec = 999999999;
  times[1] = times[0];
  return utimensat(AT_FDCWD, path, times, 0) == 0 ? ORV_OK : ORV_WRONG_KIND;
}
