// The typed-value browser follows its template picture element and, when the
// selection or the image changed, shows one shape row per member (plus
// three), the member rows and a page of four record numbers. One gate at a
// time: the picture box, then the records the selection leads to, each
// given back before the next is opened.
#include <initializer_list>

#include "Handlers.h"
#include "ValueOperands.h"

using namespace jiwx;

namespace {

constexpr u32 kPictures = TXKU_STUDY_BASE | 98, kShapes = TXKU_STUDY_BASE | 100, kTexts = TXKU_STUDY_BASE | 97;
constexpr u32 kTemplate = 98, kFollowersFirst = 74, kFollowers = 24, kRecordFollowers = 8;
constexpr u32 kShapeFirst = 197, kShapeRows = 24, kMemberFirst = 398, kMemberRows = 20, kPageFirst = 418;
constexpr u32 kRgbaFormat = 0x1C0C12;
constexpr u32 kFormatAt = 88;  // of the signal record

template <typename T>
void CopyAt(u8* to, const u8* from, u32 at) {
  Set<T>(to, at, Get<T>(from, at));
}

// What the followers take from the template.
void Follow(u8* e, const u8* t, bool all) {
  CopyAt<u32>(e, t, 212);
  CopyAt<u16>(e, t, 216);
  CopyAt<u16>(e, t, 218);
  CopyAt<u64>(e, t, kImageAt);
  if (all) {
    CopyAt<u16>(e, t, 180);
    CopyAt<u16>(e, t, 182);
  } else {
    CopyAt<u32>(e, t, 180);
  }
}

// The template's look for the image it now shows.
void Look(HriKx_v* ctx, u8* t) {
  const u32 signal = (u32)(Get<u64>(t, kImageAt) >> 32);
  const JxKo__Ti_t* record = signal ? Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, 2, signal, 0) : nullptr;
  const bool rgba = record && Get<u32>((const u8*)record, kFormatAt) == kRgbaFormat;
  if (record) JiWx__Close(ctx, YXTO_D3, 0);
  u32 word = Get<u32>(t, 88);
  if (rgba) {
    Set<u64>(t, 128, 0x290000000Bull);
    Set<u64>(t, 80, 0x1300000003ull);
    Set<u32>(t, 88, (word & ~0x1000u) | 0x800u);
    Set<u64>(t, 152, 0x2400000003ull);
  } else {
    Set<u32>(t, 88, word | 0x1800u);
    Set<u64>(t, 80, 0);
    Set<u64>(t, 128, 0);
    Set<u64>(t, 152, 0x2400000005ull);
  }
}

// Steps 1-5; answers whether the selected record changed (its new value in
// *selected).
bool Pictures(HriKx_v* ctx, u64* selected) {
  Held h(ctx, YXTO_C3, 1, kPictures, 0);
  u8* t = h.At(kTemplate, kPictureRowBytes, 1);
  u8* e99 = h.At(kTemplate + 1, kPictureRowBytes, 1);
  u8* e100 = h.At(kTemplate + 2, kPictureRowBytes, 1);
  u8* e101 = h.At(kTemplate + 3, kPictureRowBytes, 1);
  if (!t || !e99 || !e100 || !e101) return false;
  const u64 old_record = Get<u64>(e99, kStyleAt), old_image = Get<u64>(e100, kImageAt);
  for (u8* e : {e99, e100, e101}) Follow(e, t, true);
  CopyAt<u64>(e99, t, kStyleAt);
  for (u32 i = 0; i < kFollowers; ++i) {
    u8* e = h.At(kFollowersFirst + i, kPictureRowBytes, 1);
    if (!e) continue;
    Follow(e, t, false);
    if (i < kRecordFollowers && Get<u32>(e, kStyleAt + 4) == Get<u32>(t, kStyleAt + 4)) CopyAt<u64>(e, t, kStyleAt);
  }
  *selected = Get<u64>(t, kStyleAt);
  const bool record_changed = *selected != old_record, image_changed = Get<u64>(t, kImageAt) != old_image;
  if (image_changed) Look(ctx, t);
  return record_changed;
}

// The selection's item type and its member count (steps 7); false when a
// record on the way is missing or names nothing.
bool Members(HriKx_v* ctx, u32 record_id, u32* type, u32* count) {
  u32 t = 1;
  if (const JxKo__Ti_t* record = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, 1, record_id, 0)) {
    t = record->ItemType;
    JiWx__Close(ctx, YXTO_D3, 0);
  }
  if (t == 0) return false;
  const auto* type_record = (const JyKo__Ti_t*)Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, 7, t, 0);
  if (!type_record) return false;
  const u64 fields = type_record->Groups[0];
  JiWx__Close(ctx, YXTO_D3, 0);
  const u32 group_record = (u32)(fields >> 32);
  if (group_record == 0) return false;
  *type = t;
  *count = 0;
  if (JxKo__Ti_t* groups = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, 1, group_record, 3)) {
    const KuTi& block = groups->JxRe_KuTi;
    if (block.Ta.ElementType && block.ElementSize >= sizeof(JxRe__Ti_t) && (u32)fields < block.Most) {
      const i32 status = ctx->Status;
      const auto* g = (const JxRe__Ti_t*)KuTi__TiYy__Frz_p(ctx, &groups->JxRe_KuTi, group_record, Tx_TiJy__JxRe_k,
                                                          (u32)fields, 0);
      ctx->Status = status;
      if (g) *count = g->ItemCount;
    }
    JiWx__Close(ctx, YXTO_D3, 0);
  }
  return true;
}

// Rows first..first + rows - 1: the first `shown` show the selection.
void Rows(Held& h, u32 first, u32 rows, u32 shown, u32 bytes, u64 selected, u32 type) {
  for (u32 i = 0; i < rows; ++i) {
    u8* e = h.At(first + i, bytes, 1);
    if (!e) continue;
    const bool on = i < shown;
    const u32 flags = Get<u32>(e, kFlagsAt);
    Set<u32>(e, kFlagsAt, on ? flags | kShown : flags & ~kShown);
    Set<u64>(e, kSourceAt, on ? selected : 0);
    Set<u32>(e, kSourceAt + 8, on ? type : 0);
  }
}

}  // namespace

u64 JiWx__ToHa__ToVy__TuYe(HriKx_v* ctx) {
  u64 selected = 0;
  if (!Pictures(ctx, &selected)) return 0;
  const u32 index = (u32)selected, record_id = (u32)(selected >> 32);
  if (record_id == 0) return 0;
  u32 type = 0, members = 0;
  if (!Members(ctx, record_id, &type, &members)) return 0;
  {
    Held shapes(ctx, YXTO_C3, 1, kShapes, 3);
    if (!shapes.Record) return 0;
    const u32 shown = members + 3 < kShapeRows ? members + 3 : kShapeRows;
    Rows(shapes, kShapeFirst, kShapeRows, shown, kShapeRowBytes, selected, type);
  }
  Held texts(ctx, YXTO_C3, 1, kTexts, 3);
  if (!texts.Record) return 0;
  // A type without members hides every member row.
  const u32 shown = members == 0 ? 0 : members - 1 < kMemberRows ? members - 1 : kMemberRows;
  Rows(texts, kMemberFirst, kMemberRows, shown, kTextRowBytes, selected, type);
  // Selection 0 shows the first page, as selections 1 to 4 do.
  const u32 page = index == 0 ? 0 : (index - 1) & ~3u;
  for (u32 k = 0; k < 4; ++k) {
    u8* e = texts.At(kPageFirst + k, kTextRowBytes, 1);
    if (!e) continue;
    const u32 kind = Get<u32>(e, kSourceAt + 12);
    Set(e, kSourceAt, ToVy{page + k + 1, record_id, {type, (kind & ~(0x3Fu << 8)) | 3u << 8}});
  }
  return 0;
}
