// Screen captures: the asset clone that prepares the capture request, the
// screenshot operation, the screenshot export and its picture writer, the
// movie capture's start and stop. The capture request and the capture
// preferences are rows of the study store; without them the
// operations do nothing. A picture never replaces a file: its number
// restarts at 0 after a slideshow reset and in a new study, while the user's
// earlier pictures of the same names are still in the folder.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <initializer_list>

#include "HandlerFrame.h"
#include "FileAccess.h"
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hre4_Dx.h"
#include "Hre7_Me.h"
#include "Hri1_Sz.h"
#include "Hro7_Ja.h"
#include "Hrz0_Yx.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Hry5_Smz.h"
#include "LaunchSteps.h"
#include "RecordStore.h"
#include "TextValues.h"

namespace {

constexpr u32 kCaptureBox = JIWX_CAPTURE_REQUEST, kPreferencesBox = JIWX_COMMUNICATE_PREFERENCES;
constexpr u32 kStudyLane = 1, kSignalLane = 2;
constexpr u32 kScreens = JIWX_SCREENS, kMarkers = JIWX_MARKERS;
constexpr u32 kNameTries = 1u << 16;  // numbers tried past a taken one before the write gives up

u32 Get32(const u8* row, u32 at) {
  u32 v;
  memcpy(&v, row + at, 4);
  return v;
}
void Put32(u8* row, u32 at, u32 v) { memcpy(row + at, &v, 4); }

// Row 0 of a box held in a gate slot, or none.
u8* Row0(HriKx_v* ctx, JxKo__Ti_t* box, u32 id) {
  if (!box || !box->ItemType || box->JxKz_KuTi.ElementSize < HRA7_CAPTURE_ROW_BYTES) return nullptr;
  return (u8*)KuTi__TiYy__Frz_p(ctx, &box->JxKz_KuTi, id, 7, 0, 1);
}

bool SlideMode(HriKx_v* ctx) {
  bool slide = false;
  if (JxKo__Ti_t* prefs = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, kStudyLane, kPreferencesBox, 3)) {
    if (prefs->ItemType && prefs->JxKz_KuTi.ElementSize >= 4)
      if (const u8* row = (const u8*)KuTi__TiYy__Frz_p(ctx, &prefs->JxKz_KuTi, kPreferencesBox, 7, 0, 0)) {
        u16 word;
        memcpy(&word, row + 2, 2);
        slide = Hra7_Ta__SlideMode(word);
      }
    Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  }
  return slide;
}

// The name after a taken one: its trailing number raised by 1, or "__1"
// added to a name that ends in none. False when it does not fit.
bool NextName(char* name, u32 room) {
  size_t end = strlen(name), digits = end;
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  if (digits == end || end - digits > 9) {
    const int w = snprintf(name + end, room - end, "__1");
    return w > 0 && (u32)w < room - end;
  }
  const unsigned long n = strtoul(name + digits, nullptr, 10) + 1;
  const int w = snprintf(name + digits, room - digits, "%lu", n);
  return w > 0 && (u32)w < room - digits;
}

}  // namespace

u32 Hra7_Ta__CaptureCloneFlags(u32 old_flags) { return (old_flags & ~0x8Fu) | 5u; }
bool Hra7_Ta__SlideMode(u16 preference_word) { return (preference_word & 0x400) != 0; }

u32 Hra7_Ta__ScreenshotName(char* out, u32 size, bool slide, u32 n, const char* date) {
  return slide ? Utf8_ChyBry__Fo_wu(out, size, "Slide__%s__%d", "Orvanta", (int)n)
               : Utf8_ChyBry__Fo_wu(out, size, "%s__%s__%d", "Orvanta", date ? date : "", (int)n);
}

u64 JiWx__SyTz2__Hra__Hra7_Ta__TxChoKi__Yx(HriKx_v* ctx) {
  ORV_LOG(ctx, 184, "%s", "CLONING ASSET");
  u32 screen = 0;
  if (JxKo__Ti_t* session = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D0, 1, HRZ4_BU_HOST_SESSION, 3)) {
    if (session->ItemType && session->JxKz_KuTi.ElementSize >= offsetof(SyKwi__Smz_t, CurrentScreen) + 2)
      if (const u8* row = (const u8*)KuTi__TiYy__Frz_p(ctx, &session->JxKz_KuTi, HRZ4_BU_HOST_SESSION, 7, 0, 0)) {
        screen = ((const SyKwi__Smz_t*)row)->CurrentScreen;
      }
    Hrz_YxTo__Yi__My(ctx, YXTO_D0);
  }
  // The screen (and the container state) are marked before the request
  // opens, the order the frame update takes them in; a missing screen has
  // size 0. The screen keeps no pixel ratio of its own: 1.
  u32 size[2] = {0, 0};
  const f32 ratio = 1.0f;
  if (JxKo__Ti_t* screens = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_B0, 1, kScreens, 3)) {
    if (screens->ItemType && screens->JxKz_KuTi.ElementSize >= sizeof(Hra5_Ka__MxPo_t) &&
        screen < screens->JxKz_KuTi.Most)
      if (const auto* s = (const Hra5_Ka__MxPo_t*)KuTi__TiYy__Frz_p(ctx, &screens->JxKz_KuTi, kScreens,
                                                                     Tx_TiJy__JxKz_k, screen, 1)) {
        size[0] = s->Display.Width;
        size[1] = s->Display.Height;
      }
    Hrz_YxTo__Yi__Chy(ctx, YXTO_B0);
  }
  if (JxKo__Ti_t* markers = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_B0, 1, kMarkers, 3)) {
    if (markers->ItemType && markers->JxKz_KuTi.Most > 0)
      KuTi__TiYy__Frz_p(ctx, &markers->JxKz_KuTi, kMarkers, Tx_TiJy__JxKz_k, 0, 1);
    Hrz_YxTo__Yi__Chy(ctx, YXTO_B0);
  }
  if (JxKo__Ti_t* box = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, kStudyLane, kCaptureBox, 3)) {
    if (u8* row = Row0(ctx, box, kCaptureBox))
      Hra7_Ta__CaptureClone(row, (u16)screen, size, ratio);
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
  }
  return 0;
}

void Hra7_Ta__CaptureClone(u8* row, u16 screen, const u32 size[2], f32 ratio) {
  const u32 old = Get32(row, HRA7_CAPTURE_FLAGS_AT);
  memcpy(row + HRA7_CAPTURE_SCREEN_AT, &screen, 2);
  u32 pair[2] = {size[0], size[1]};
  if (old & 0x20) Hro7_Ja__VeFy__SuYe(pair, size, (old >> 6) & 1, 3, 16, ratio);
  for (u32 k = 0; k < 2; ++k) memcpy(row + HRA7_CAPTURE_SIZE_AT + 8 * k, pair, 8);
  for (u32 at : {32u, 40u, 64u, 72u}) memset(row + at, 0, 8);
  Put32(row, HRA7_CAPTURE_FLAGS_AT, Hra7_Ta__CaptureCloneFlags(old));
}

u64 JiWx__SyTz2__Hra__Hra7_Ta__SuJy08__JaPo__DuCho(HriKx_v* ctx) {
  JxKo__Ti_t* box = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, kStudyLane, kCaptureBox, 3);
  const bool slide = SlideMode(ctx);
  if (u8* row = Row0(ctx, box, kCaptureBox)) {
    if (slide) {
      Put32(row, HRA7_CAPTURE_SLIDES_AT, Get32(row, HRA7_CAPTURE_SLIDES_AT) + 1);
    } else {
      const u32 n = Get32(row, HRA7_CAPTURE_PICTURES_AT);
      Hre7_Me__DruDz__Po_Cha(ctx, SyKi_l.HtmlLogFile, "Orvanta", (int)n, "png", Get32(row, HRA7_CAPTURE_SIZE_AT),
                             Get32(row, HRA7_CAPTURE_SIZE_AT + 4));
      Put32(row, HRA7_CAPTURE_PICTURES_AT, n + 1);
    }
  }
  if (box) Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
  return 0;
}

int Hra7_Ta__Osm__JaPo_ToKz__DuCho(HriKx_v* ctx) { return Hra7_Ta__ScreenshotExport(ctx, nullptr, 0); }

int Hra7_Ta__ScreenshotExport(HriKx_v* ctx, char* path, u32 room) {
  if (path && room) path[0] = 0;
  const bool slide = SlideMode(ctx);
  u32 n = 0;
  u64 source = 0;
  if (JxKo__Ti_t* box = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, kStudyLane, kCaptureBox, 3)) {
    if (const u8* row = Row0(ctx, box, kCaptureBox)) {
      n = Get32(row, slide ? HRA7_CAPTURE_SLIDES_AT : HRA7_CAPTURE_PICTURES_AT);
      memcpy(&source, row + HRA7_CAPTURE_SOURCE_AT, 8);
    }
    Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  }
  static thread_local char folder[32768];
  Hrx2_Tz__HostOutFolder(ctx, slide ? HOST_FOLDER_SLIDESHOWS : HOST_FOLDER_PICTURES, folder, 4096);
  char date[128], name[255];
  const f64 now = SyKi_l.MoDz && SyKi_l.MoDz->Now ? SyKi_l.MoDz->Now() : 0.0;
  Utf8__Timedate__Local__Fo_wu(date, sizeof date, 12, now);
  Hra7_Ta__ScreenshotName(name, sizeof name, slide, n, date);
  const int result = Hra7_Ta__SuJy08__JaPo_ToKz__DuCho_Yz_wq(ctx, &source, '#', folder, 32767, name, 255, "png", 4);
  if (result == ORV_OK && path && room) {
    const size_t f = strlen(folder);
    Utf8_ChyBry__Fo_wu(path, room, "%s%s%s.png", folder, f && folder[f - 1] == '/' ? "" : "/", name);
  }
  return result;
}

// "<name>.png" into out (a name's room), or false where it is too long.
static bool PngName(char* out, const char* name) {
  const int n = snprintf(out, HRA6_NAME_MAX + 1, "%s.png", name);
  return n > 4 && n <= (int)HRA6_NAME_MAX;
}

int Hra7_Ta__SignalPngWrite(HriKx_v* ctx, const JaKo__Ti_t* record, const char* folder, char* name, u32 room) {
  if (!folder || folder[0] != '/') {
    ORV_LOG(ctx, 188, "Hra7_Ta__SuJy08__JaPo no folder to write %s in", name ? name : "");
    return ORV_INVALID;
  }
  if (!name || !name[0] || !memchr(name, 0, room) || strchr(name, '/') || !strcmp(name, ".") || !strcmp(name, ".."))
    return ORV_INVALID;
  const KuTi* pixels = &record->Jx.JxRe_KuTi;
  const u64 w = record->Width, h = record->Height;
  if (!pixels->Data || w == 0 || h == 0 || w > 0x7FFF || h > 0x7FFF || w * h * 4 > record->PixelBytes ||
      (u64)pixels->Most * (pixels->ElementSize ? pixels->ElementSize : 1) < w * h * 4) {
    ORV_LOG(ctx, 188, "Hra7_Ta__SuJy08__JaPo no pixels to export for %s", name);
    return ORV_NOT_FOUND;
  }
  u8* png = nullptr;
  const u64 size = Hra7_Ta__PngEncode((const u8*)pixels->Data, (u32)w, (u32)h, 4, (u32)w * 4, &png);
  if (!size) return ORV_ALLOC_FAILED;
  char final_path[4096 + 512], file[HRA6_NAME_MAX + 1];
  const size_t f = strlen(folder);
  const char* sep = folder[f - 1] == '/' ? "" : "/";
  Utf8_ChyBry__Fo_wu(final_path, sizeof final_path, "%s%s%s.png", folder, sep, name);
  int result = ORV_OK;
  // Reached as the file requests reach their folders, and written relative
  // to the folder walked to: a folder swapped for a link out meanwhile takes
  // nothing. The picture waits in the file layer's own temporary (unnamed,
  // or of a form no file of the user's has), so no file there is emptied.
  Hra6_Ku__Walk walk;
  const int at = Hra6_Ku__FolderWalked(ctx, folder, &walk, nullptr);
  const char* made = file;  // the name the temporary was made for
  u32 tag = 0;
  const int fd = at >= 0 && PngName(file, name) ? Hra6_Ku__TempCreate(at, made, 0644, &tag) : -1;
  if (fd < 0) {
    result = ORV_NOT_FOUND;
  } else {
    if (!Hra6_Ku__WriteAll(fd, png, size) || Hra6_Ku__ReplaceSys.Sync(fd) != 0) result = ORV_TRANSFER_FAILED;
    // A taken name gives way to the next number; the name used goes back
    // to the caller.
    for (u32 k = 0; result == ORV_OK; ++k) {
      char last[HRA6_NAME_MAX + 1];
      const int e = PngName(last, name) ? Hra6_Ku__NewFileTake(at, made, tag, fd, last) : ENAMETOOLONG;
      if (e == 0) break;
      if (e != EEXIST || k == kNameTries || !NextName(name, room) || strlen(name) + 4 > HRA6_NAME_MAX) {
        result = ORV_TRANSFER_FAILED;
        break;
      }
      Utf8_ChyBry__Fo_wu(final_path, sizeof final_path, "%s%s%s.png", folder, sep, name);
    }
    if (result != ORV_OK) Hra6_Ku__TempDrop(at, made, tag, fd);
    close(fd);  // synced before it took its name, its folder after: a picture in place is whole
  }
  if (at >= 0) close(at);
  free(png);
  if (result != ORV_OK) ORV_LOG(ctx, 188, "Hra7_Ta__SuJy08__JaPo could not write %s", final_path);
  return result;
}

int Hra7_Ta__SuJy08__JaPo_ToKz__DuCho_Yz_wq(HriKx_v* ctx, const void* source, u32, char* folder, u32, char* name,
                                            u32 room, const char*, u32) {
  u64 reference = 0;
  if (source) memcpy(&reference, source, 8);
  const u32 record = (u32)(reference >> 32);
  // Screen captures (the frame loop's subsystem) have no pixel block here.
  if (!record) {
    ORV_LOG(ctx, 188, "Hra7_Ta__SuJy08__JaPo no capture source for %s", name ? name : "");
    return ORV_NOT_FOUND;
  }
  int result = ORV_NOT_FOUND;
  if (JxKo__Ti_t* r = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D2, kSignalLane, record, 3)) {
    result = Hra7_Ta__SignalPngWrite(ctx, (const JaKo__Ti_t*)r, folder, name, room);
    Hrz_YxTo__Yi__My(ctx, YXTO_D2);
  } else {
    ORV_LOG(ctx, 188, "Hra7_Ta__SuJy08__JaPo no capture source for %s", name ? name : "");
  }
  return result;
}

u64 JiWx__SyTz2__Hra__Hra7_Ta__SuJy13__PePo__DuCho__Ya(HriKx_v* ctx) {
  if (JxKo__Ti_t* box = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, kStudyLane, kCaptureBox, 3)) {
    if (u8* row = Row0(ctx, box, kCaptureBox)) {
      const u64 source = (u64)0x400001 << 32;
      memcpy(row + HRA7_CAPTURE_SOURCE_AT, &source, 8);
    }
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
  }
  return 0;
}

u64 JiWx__SyTz2__Hra__Hra7_Ta__SuJy13__PePo__DuCho__Yi(HriKx_v* ctx) {
  if (JxKo__Ti_t* box = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, kStudyLane, kCaptureBox, 3)) {
    if (u8* row = Row0(ctx, box, kCaptureBox))
      Put32(row, HRA7_CAPTURE_FLAGS_AT, Get32(row, HRA7_CAPTURE_FLAGS_AT) & ~0x10u);
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
  }
  return 0;
}

u64 JiWx__SyTz2__Hra__Hra7_Ta__SuJy05__PeJo__DuCho(HriKx_v* ctx) {
  if (JxKo__Ti_t* box = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, kStudyLane, kCaptureBox, 3)) {
    (void)Row0(ctx, box, kCaptureBox);
    Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  }
  return 0;
}
