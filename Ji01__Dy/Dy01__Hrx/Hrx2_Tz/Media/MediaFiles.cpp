// Media files the user picks: import by extension group, the export path,
// the maker's page; the viewer's picture copies, the value copy, the replica
// purge and the screen refresh sweep. What the user chooses and what the
// settings hold is outside input: a path is bounded, checked and then only
// ever passed as one "%s" argument or one argv entry, never to a shell.
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <initializer_list>

#include "HandlerFrame.h"
#include "Handlers.h"
#include "HostBox.h"
#include "Hra6_Ku.h"
#include "Hra7_Ta.h"
#include "Hrx1_To.h"
#include "Hry0_Bri.h"
#include "Hry5_Smz.h"
#include "Hrz4_Bu.h"
#include "Hrz5_Ki.h"
#include "Dumps.h"
#include "TextValues.h"

namespace {

constexpr u32 kFileLog = 177, kPurgeLog = 176;
constexpr u32 kUnitBytes = sizeof(Hra6_Ku__SuKo_t);
constexpr u32 kFullPathRoom = 2048;
constexpr u32 kTargets = 0x400032, kTargetType = 750, kCollectionType = 442, kMembers = 0x504;
constexpr u64 kMediaBankView = (u64)(TXKU_STUDY_BASE | 0x85) << 32 | 9;  // {9, 0xC00085}
constexpr u64 kMediaBankSource = (u64)(TXKU_STUDY_BASE | 0x80) << 32 | 1;  // {1, 0xC00080}
constexpr Hre7_Me__TextView kPathView = Hre7_Me__View(0x3000FF003ull);

constexpr const char* kVideo[] = {"mp4", "3gp", "mov", "m4v"};
constexpr const char* kImage[] = {"jpg", "jpeg", "png", "gif", "tif", "tiff", "icns", "psd", "bmp", "pdf"};

template <size_t N>
bool Matches(const char* extension, const char* const (&group)[N]) {
  for (const char* entry : group)
    if (strncasecmp(extension, entry, strlen(entry)) == 0) return true;
  return false;
}

int Placeholder(HriKx_v* ctx, char* folder, char* name, char* extension) {
  return Hra6_Ku__KuTu_TxCho(ctx, folder, name, extension);
}
int ExportPlaceholder(HriKx_v* ctx, char* path, char* name, char* extension) {
  return Hra6_Ku__KuTu_DuCho(ctx, path, name, extension);
}

// Picture box copies: the display reference of picture `from` into the
// pictures `to` (each marked used); with no source only the marks.
void CopyDisplay(HriKx_v* ctx, u32 from, std::initializer_list<u32> to, bool copy = true) {
  JxKo__Ti_t* box = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, 1, JIWX_PICTURE_BOX, 0);
  if (!box) return;
  auto element = [&](u32 n) -> u8* {
    if (!box->ItemType || !box->JxKz_KuTi.Ta.ElementType || box->JxKz_KuTi.ElementSize < JIWX_PICTURE_BYTES ||
        n >= box->JxKz_KuTi.Most)
      return nullptr;
    return (u8*)KuTi__TiYy__Frz_p(ctx, &box->JxKz_KuTi, JIWX_PICTURE_BOX, Tx_TiJy__JxKz_k, n, 1);
  };
  const u8* source = copy ? element(from) : nullptr;
  if (source || !copy) {
    u64 display = 0;
    if (source) memcpy(&display, source + JIWX_PICTURE_DISPLAY_AT, 8);
    for (u32 n : to)
      if (u8* target = element(n); target && source) memcpy(target + JIWX_PICTURE_DISPLAY_AT, &display, 8);
  }
  JiWx__Close(ctx, YXTO_C3, 1);
}

void Rebind(HriKx_v* ctx, JzSpy__Ti_t* element, void*) {
  auto* screen = (Hra5_Ka__MxPo_t*)element->Data;
  if (screen && screen->Active) Hry0_Bri__MxPo__HriKu_ChyMx(ctx, screen, kMediaBankSource, ~0ull, 0x1FFFFFFFFull, 0);
}

static_assert(sizeof(SuCho__Ti_t) <= sizeof(Hry5_Smz__QueueSlot) &&
                  offsetof(SuCho__Ti_t, TileCollection) == offsetof(Hry5_Smz__QueueSlot, Collection),
              "a queue slot begins with its replica record");

// A target's replicas are reset under the target table's gate when an action
// on it is pending. The reset gives back tiles and work states and leaves the
// replica record as it is, so it reads a copy: a target's slots need not be
// aligned for the record's 64-bit word.
void Purge(HriKx_v* ctx, JzSpy__Ti_t* element, void*) {
  if (!Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_A3, 1, kTargets, 0)) return;
  const auto* target = (const Hry5_Smz__Sy_t*)element->Data;
  if (target && target->PendingQueue)
    for (u32 q : HRY5_REPLICA_SLOTS) {
      SuCho__Ti_t replica;
      memcpy(&replica, &target->Queues[q], sizeof replica);
      if (replica.TileCollection) Hrx1_To__SuCho__TaSu__FuChyStz(ctx, &replica);
    }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_A3);
}

// The user's home folder, canonical; false when there is none.
bool Home(char* out) {
  const char* home = getenv("HOME");
  return home && home[0] == '/' && realpath(home, out);
}

}  // namespace

JiWx__Chooser JiWx__MediaChooser = Placeholder;
JiWx__Chooser JiWx__ExportChooser = ExportPlaceholder;

u32 JiWx__MediaGroup(const char* extension) {
  if (!extension || !extension[0]) return JIWX_MEDIA_NONE;
  if (Matches(extension, kVideo)) return JIWX_MEDIA_VIDEO;
  if (Matches(extension, kImage)) return JIWX_MEDIA_IMAGE;
  return JIWX_MEDIA_NONE;
}

u32 JiWx__ExportPathAllowed(const char* path) {
  if (!path || path[0] != '/') return 0;
  const size_t n = strlen(path);
  if (n >= JIWX_EXPORT_PATH_ROOM) return 0;
  for (size_t i = 0; i < n; ++i)
    if ((u8)path[i] < 0x20 || path[i] == 0x7F) return 0;
  char home[PATH_MAX], real[PATH_MAX], folder[PATH_MAX];
  if (!Home(home)) return 0;
  // A folder as it is, or the folder a (possibly new) file would go into.
  struct stat st;
  Utf8_ChyBry__Fo_wu(folder, sizeof folder, "%s", path);
  if (lstat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) {
    if (lstat(folder, &st) == 0 && !S_ISREG(st.st_mode)) return 0;
    char* slash = strrchr(folder, '/');
    if (!slash || !slash[1] || !strcmp(slash + 1, ".") || !strcmp(slash + 1, "..")) return 0;
    if (slash == folder) slash[1] = 0; else *slash = 0;
  }
  // Canonical and spelled the same: no symlink, no "..", no "//" on the way.
  size_t f = strlen(folder);
  while (f > 1 && folder[f - 1] == '/') folder[--f] = 0;
  if (!realpath(folder, real) || strcmp(real, folder) != 0) return 0;
  if (stat(real, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return 0;
  const size_t h = strlen(home);
  return strncmp(real, home, h) == 0 && (real[h] == 0 || real[h] == '/');
}

u32 JiWx__MakerPage(char* out, u32 size) {
  // Settings that cannot be read open no page: the user's may be another.
  if (Hrz4_Bu__Setting("maker_page_url", JIWX_MAKER_PAGE_DEFAULT, out, size, nullptr) == HRZ4_SETTING_FAILED) return 0;
  const bool scheme = strncasecmp(out, "https://", 8) == 0 || strncasecmp(out, "http://", 7) == 0;
  if (!scheme) return 0;
  for (const char* c = out; *c; ++c)
    if ((u8)*c <= 0x20 || *c == 0x7F) return 0;
  return 1;
}

void JiWx__MediaSweep(HriKx_v* ctx) {
  u64 view = 0;
  if (const u8* row = JiWx__Row(ctx, YXTO_D0, 0, JIWX_SIMULATE_PREFERENCES, 3, 0, 8, 0)) {
    memcpy(&view, row, 8);
    JiWx__Close(ctx, YXTO_D0, 0);
  }
  if (view != kMediaBankView || ctx->Status != 0) return;
  const ToVy screens{0, JIWX_SCREENS, {kCollectionType, kMembers}};
  JiWx__Walk(ctx, &screens, JIWX_SCREEN, Rebind, nullptr);
}

u64 JiWx__SuHrx__KuTu__TxCho(HriKx_v* ctx) {
  static thread_local char folder[JIWX_CHOOSER_FOLDER], name[JIWX_CHOOSER_NAME], extension[JIWX_CHOOSER_EXTENSION];
  memset(folder, 0, sizeof folder);
  memset(name, 0, sizeof name);
  memset(extension, 0, sizeof extension);
  const int chosen = JiWx__MediaChooser(ctx, folder, name, extension);
  if (chosen != 0) return (u64)(u32)chosen;
  folder[sizeof folder - 1] = name[sizeof name - 1] = extension[sizeof extension - 1] = 0;
  if (!name[0]) return 0;
  ctx->TopicFrame->CurrentSlot = 2;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 27, 3);
  auto* unit = (Hra6_Ku__SuKo_t*)JiWx__Row(ctx, YXTO_C2, 1, JIWX_MEDIA_BANKS, 3, 0, kUnitBytes, 1);
  if (!unit) return 0;
  unit->Flags0 &= ~0x3F;
  unit->Item = 0;
  memset(unit->State, 0, sizeof unit->State);
  unit->StateWord = 0;
  unit->Position = 0;
  const size_t length = strlen(folder) + strlen(name);
  const u32 group = JiWx__MediaGroup(extension);
  if (length >= kFullPathRoom) {
    ORV_LOG(ctx, kFileLog, "MEDIA PATH TOO LONG %d", (int)length);
  } else if (group != JIWX_MEDIA_NONE) {
    char full[kFullPathRoom];
    Utf8_ChyBry__Fo_wu(full, sizeof full, "%s%s", folder, name);
    const u32 id = Hra7_Ta__JaGro__TxCho(ctx, 142, 142, 447, 5, full, extension, folder,
                                         group == JIWX_MEDIA_VIDEO, nullptr, nullptr, nullptr,
                                         JIWX_MEDIA_FOLDER_FORMAT, 1);
    unit->Item = (u64)id << 32;
    ORV_LOG(ctx, kFileLog, "%s", " ");
    ORV_LOG(ctx, kFileLog, "---Hra6_Ku__HraSuKo__ToKz_TxCho: Ja Tx%X File TxCho #%d/%d = %s.%s", unit->SignalId,
            (int)unit->Position, (int)unit->BankSize, full, extension);
  }
  const u64 item = unit->Item;
  JiWx__Close(ctx, YXTO_C2, 1);
  if (item >> 32 == 0) return 0;
  if (u8* viewer = JiWx__Row(ctx, YXTO_C3, 1, JIWX_PICTURE_BOX, 0, JIWX_MEDIA_VIEWER, JIWX_PICTURE_BYTES, 1)) {
    memcpy(viewer + JIWX_PICTURE_PREVIOUS_AT, &item, 8);
    memset(viewer + JIWX_PICTURE_COUNTER_AT, 0, 2);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 10, 8);
  JiWx__MediaSweep(ctx);
  return 0;
}

u64 JiWx__SuHrx__KuTu__DuCho(HriKx_v* ctx) {
  static thread_local char path[JIWX_CHOOSER_FOLDER], name[JIWX_CHOOSER_NAME], extension[JIWX_CHOOSER_EXTENSION];
  memset(path, 0, sizeof path);
  memset(name, 0, sizeof name);
  memset(extension, 0, sizeof extension);
  if (JiWx__ExportChooser(ctx, path, name, extension) != 0) return 0;
  path[sizeof path - 1] = 0;
  if (!path[0]) return 0;
  if (!JiWx__ExportPathAllowed(path)) {
    ORV_LOG(ctx, kFileLog, "Export path refused (not an absolute path to a folder of the user): %s", path);
    return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 27, 0);
  }
  if (const auto* host = (const Hrz4_Bu__Yz_t*)JiWx__Row(ctx, YXTO_C2, 1, JIWX_HOST_BOXES, 3, 0,
                                                          sizeof(Hrz4_Bu__Yz_t), 1)) {
    const u64 text = host->ExportPath;
    if (DruVy_Collection(text))
      Hrx2_Tz__DruVy__Chy_utf8(ctx, DruVy_Collection(text), DruVy_Group(text), path, &kPathView);
    JiWx__Close(ctx, YXTO_C2, 1);
  }
  return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 27, 0);
}

u64 JiWx__SuHrx__KuTu__Tra(HriKx_v* ctx) {
  char address[1024];
  if (!JiWx__MakerPage(address, sizeof address)) {
    ORV_LOG(ctx, kFileLog, "maker_page_url is not an http(s) address: %s", address);
    return 0;
  }
  Hrz4_Bu__KeDe__MoTra_wi(ctx, nullptr, address, nullptr, 0);
  return 0;
}

// The walk tests the element (2,6) leaves before it steps: a further step
// before the first test would leave the first target's replica as it was.
u64 JiWx__SuHrx__HraSuKo__FuChyStz(HriKx_v* ctx) {
  SmaJiWxFe(ctx, kPurgeLog, "REPLICA PURGE");
  const ToVy targets{0, kTargets, {kCollectionType, kMembers}};
  JiWx__Walk(ctx, &targets, kTargetType, Purge, nullptr);
  return 0;
}

u64 JiWx__SuHrx__SuKz__Mi(HriKx_v* ctx) {
  CopyDisplay(ctx, JIWX_MEDIA_VIEWER, {JIWX_HELD_PICTURE});
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 10, 8);
  JiWx__MediaSweep(ctx);
  return 0;
}

u64 JiWx__SuHrx__SuKz__Mu(HriKx_v* ctx) {
  CopyDisplay(ctx, JIWX_HELD_PICTURE, {JIWX_MEDIA_VIEWER});
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 10, 8);
  JiWx__MediaSweep(ctx);
  return 0;
}

u64 JiWx__SuHrx__SuKz__ChySuDa(HriKx_v* ctx) {
  JiWx__MediaSweep(ctx);
  return 0;
}

u64 JiWx__SuHrx__SuKz__ChyKweBri(HriKx_v* ctx) {
  JiWx__MediaSweep(ctx);
  return 0;
}

u64 JiWx__SuHrx__Va_Cc(HriKx_v* ctx) {
  CopyDisplay(ctx, JIWX_DEFAULT_PICTURE, {JIWX_MEDIA_VIEWER, JIWX_HELD_PICTURE});
  return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 10, 8);
}

u64 JiWx__SuHrx__Va_Dd(HriKx_v* ctx) {
  CopyDisplay(ctx, 0, {JIWX_MEDIA_VIEWER, JIWX_HELD_PICTURE, JIWX_COMPANION_PICTURE}, false);
  return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 10, 8);
}

u64 JiWx__SuHrx__ChySuDa_Ye(HriKx_v* ctx) {
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 27, 3);
  const JzSpy__Ti_t* list = JiWx__Current(ctx);
  const JzSpy__Ti_t* to = JiWx__Operand(ctx, list, 0);
  const JzSpy__Ti_t* from = JiWx__Operand(ctx, list, 1);
  if (!JiWx__NonEmpty(ctx, to) || !JiWx__NonEmpty(ctx, from)) return 0;
  if (ToVy_Type(to->Reference) == 0) return 0;
  const ToVy destination = to->Reference, source = from->Reference;
  ToVy__Tu_ChyVu(ctx, &destination, &source, 0);
  JiWx__MediaSweep(ctx);
  return 0;
}
