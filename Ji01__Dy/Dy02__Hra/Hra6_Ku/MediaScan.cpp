// The media scan: count the files of one media kind in the host's Pictures or
// Movies folder and name the N-th, in directory order. Extensions match as
// prefixes without regard to case ("tiff" counts as "tif"). Names are copied
// within 256 bytes, the smaller of the two callers' name buffers.
#include "FileAccess.h"
#include "HostBox.h"
#include "Hrz5_Ki.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <string.h>
#include <sys/stat.h>

#include <iterator>

static constexpr u32 kNameRoom = 256;
static constexpr u32 kFolderRoom = 4096;
static constexpr u32 kHostBox = 0x400013;

static constexpr const char* kVideo[] = {"mp4", "3gp", "mov", "m4v"};
static constexpr const char* kImage[] = {"jpg", "jpeg", "png", "gif", "tif", "tiff", "icns", "psd", "bmp", "pdf"};

static bool Matches(u32 kind, const char* extension) {
  const bool video = kind == HRA6_MEDIA_MOVIES || kind == HRA6_MEDIA_VIDEO;
  const char* const* list = video ? kVideo : kImage;
  const size_t count = video ? std::size(kVideo) : std::size(kImage);
  for (size_t i = 0; i < count; ++i)
    if (strncasecmp(extension, list[i], strlen(list[i])) == 0) return true;
  return false;
}

// The host's folder of the kind into folder, when the host record has one.
static void HostFolder(HriKx_v* ctx, u32 kind, char* folder) {
  if (!ctx) return;
  JxKo__Ti_t* box = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D2, 1, kHostBox, 0);
  if (!box) return;
  const Hrz4_Bu__Yz_t* host = (const Hrz4_Bu__Yz_t*)Hrx2_Tz__KuTi_Ti_p(&box->JxKz_KuTi, 0);
  char text[kFolderRoom];
  if (host && box->JxKz_KuTi.ElementSize == sizeof(Hrz4_Bu__Yz_t)) {
    const u64 entry = host->Folders[kind == HRA6_MEDIA_MOVIES ? HOST_FOLDER_MOVIES : HOST_FOLDER_PICTURES];
    const Hre7_Me__TextView view = Hre7_Me__View(0x100003001ull);
    const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &view, text, sizeof text, entry);
    if (n > 1 && n < sizeof text) memcpy(folder, text, n);
  }
  Hrz_YxTo__Yi__My(ctx, YXTO_D2);
}

static bool Regular(DIR* d, const struct dirent* e) {
  if (e->d_type == DT_REG) return true;
  if (e->d_type != DT_UNKNOWN) return false;
  struct stat st;
  return fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

// Splits the name at its last "."; the extension, or null without a dot.
static char* Split(char* name) {
  char* dot = strrchr(name, '.');
  if (!dot) return nullptr;
  *dot = 0;
  return dot + 1;
}

u32 Hra6_Ku__HraSuKo__NiToKz_FyJy__Yz_q(HriKx_v* ctx, Hra6_Ku__SuKo_t* unit, char* folder, char* name,
                                        char** extension) {
  unit->Found = 0;
  const u32 kind = unit->KindWord & 0x1F;
  HostFolder(ctx, kind, folder);
  *extension = nullptr;
  DIR* d = opendir(folder);
  if (!d) return 0;
  u32 count = 0;
  char* picked = nullptr;
  char scratch[kNameRoom];
  while (const struct dirent* e = readdir(d)) {
    if (e->d_name[0] == '.' || !Regular(d, e)) continue;
    Utf8_ChyNy__Fo_wu(scratch, sizeof scratch, e->d_name);
    const char* ext = Split(scratch);
    if (!ext || !Matches(kind, ext)) continue;
    if (!picked && count == unit->Wanted) {
      Utf8_ChyNy__Fo_wu(name, kNameRoom, e->d_name);
      picked = Split(name);
    }
    ++count;
  }
  closedir(d);
  unit->Found = count;
  *extension = picked;
  return 0;
}
