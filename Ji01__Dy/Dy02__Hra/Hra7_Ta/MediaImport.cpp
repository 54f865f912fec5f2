// Media import: a picture or movie file becomes a named asset item (item kind
// 2) of the brain's current package, found again by its three texts. Nothing
// is decoded here; the follow-up operations decide what the file becomes.
// File names only ever travel as "%s" arguments, and the base name is taken
// from the whole path.
#include "FileAccess.h"
#include "Hra7_Ta.h"
#include "Hri1_Sz.h"
#include "Hrx0_Ta.h"
#include "Hrx5_Ji.h"
#include "Hro7_Ja.h"
#include "Hrx7_Trz.h"
#include "Hrz5_Ki.h"

#include <string.h>

static constexpr u32 kNameRoom = 80;      // at most 79 bytes
static constexpr u32 kPathRoom = 32768;
static constexpr u32 kAssetKind = 2;
static constexpr u32 kAssetBox = 2;
static constexpr u32 kAssetReferenceType = 452, kAssetReferenceKind = 8;

const char* Hra7_Ta__MediaBase(const char* path) {
  const char* base = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' && p[1]) base = p + 1;
  return base;
}

void Hra7_Ta__MediaName(char* out, u32 room, u32 format, const char* base) {
  const u32 provider = format >> 16;
  if (provider == 13)
    Utf8_ChyBry__Fo_wu(out, room, "Dfmt__%s", base);
  else if (provider == 14)
    Utf8_ChyBry__Fo_wu(out, room, "Dmini__%s", base);
  else
    Utf8_ChyBry__Fo_wu(out, room, "%s", base);
}

// The replica fields a new media item starts with.
static void ReplicaStart(u8* record, u32 asset_type, u32 format, u32 dimensions, u32 video) {
  auto* r = (Hra7_Ta__MediaReplica*)(record + HRA7_REPLICA_OFFSET);
  JxKo__Ti_t* item = (JxKo__Ti_t*)record;
  r->Format = format;
  r->AssetType = asset_type;
  item->ItemType = (item->ItemType & ~0x18u) | ((dimensions & 3u) << 3);
  r->Flags = (u16)((r->Flags & ~1u) | (video ? 1u : 0u));
  r->Marker = 1;
  r->Zero = 0;
  memcpy(&r->NameCopy, record + 8, 8);
  r->Pair[0] = 11;
  r->Pair[1] = 27;
}

static void TileBit(u8* record) {
  auto* r = (Hra7_Ta__MediaReplica*)(record + HRA7_REPLICA_OFFSET);
  if (r->TileCounts[0] < r->TileCounts[1])
    r->Flags2 |= 0x10;
  else
    r->Flags2 &= (u16)~0x10u;
}

u32 Hra7_Ta__JaGro__TxCho(HriKx_v* ctx, u32 value, u32 type, u32 type2, u32, const char* path,
                          const char* extension, const char* folder, u32 video, const u32* grid_counts,
                          const char* grid_path, const void* reuse, u32 format, u32 dimensions) {
  const u8* editor = Hrx0_Ta__Editor_p(ctx);
  u32 root = 0;
  if (editor) memcpy(&root, editor + 8, 4);
  const u32 package = TxVx_Package(root);

  char description[kPathRoom], name[kNameRoom];
  Utf8_ChyBry__Fo_wu(description, sizeof description, "%s.%s", path, extension ? extension : "");
  Hra7_Ta__MediaName(name, sizeof name, format, Hra7_Ta__MediaBase(path));

  u32 item = 0;
  if (reuse) memcpy(&item, (const u8*)reuse + 4, 4);
  if (item == 0) item = Hrx2_Tz__TxKu__TxVx_KrzHe_TeBrz(ctx, package, kAssetBox, name, description, folder);
  bool made = false;
  if (item == 0) {
    item = Hri7_Tre__TxKo_Chz__TxVx_wu(ctx, kAssetKind, name, description, folder, value, type, type2, nullptr,
                                       nullptr, nullptr);
    made = item != 0;
    if (made) {
      u8* record = (u8*)Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, 2, item, 0);
      if (!record) return 0;
      ReplicaStart(record, type, format, dimensions, video);
      Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
    }
  }
  if (made || video) {
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
    const u16 before = ctx->TopicFrame->CurrentSlot;
    const ToVy reference{0, item, {kAssetReferenceType, kAssetReferenceKind}};
    const u16 n = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, 5, &reference);
    if (n) ctx->TopicFrame->CurrentSlot = n;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 27, 11);
    ctx->TopicFrame->CurrentSlot = before;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 6);
  }
  if (item) {
    if (u8* record = (u8*)Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, 2, item, 0)) {
      TileBit(record);
      Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
    }
  }
  if (grid_counts && item) Hro7_Ja__TxCho__JaKu__TaVe__Va(ctx, item, grid_counts, grid_path);
  return ctx->Status ? 0 : item;
}

u64 Hra6_Ku__HraSuKo__ToKz_TxCho(HriKx_v* ctx, Hra6_Ku__SuKo_t* entry) {
  char folder[kPathRoom], name[256], path[kPathRoom];
  folder[0] = name[0] = 0;
  char* extension = nullptr;
  Hra6_Ku__HraSuKo__NiToKz_FyJy__Yz_q(ctx, entry, folder, name, &extension);
  if (!extension) return 0;
  // The import works in the user's package: the brain's editor is reset to
  // package 1 with access kind 3 (kept as is when the brain has none).
  if (Hrx7_Trz__SuSpe_t* editor = (Hrx7_Trz__SuSpe_t*)Hrx0_Ta__Editor_p(ctx))
    Hrx7_Trz__SuSpe__ChyDe(nullptr, editor, 1, 3);
  const u32 n = Utf8_ChyBry__Fo_wu(path, sizeof path, "%s%s", folder, name);
  if (n == 0 || n >= sizeof path) return 0;
  const u32 kind = entry->KindWord & 0x1F;
  const u32 video = kind == HRA6_MEDIA_MOVIES || kind == HRA6_MEDIA_VIDEO;
  const u32 item = Hra7_Ta__JaGro__TxCho(ctx, 142, 142, 447, 5, path, extension, folder, video, nullptr, nullptr,
                                         nullptr, entry->Format, 1);
  entry->Item = (u64)item << 32;
  return entry->Item;
}
