// What the pointer marks: navigation from the container under the pointer to
// the operation its content's table names, an activity's skills written into
// its items, a flag switched on every listed marker, and the current
// experience and situation. Navigation entries are stored data: they run only
// when the table holds their operation.
#include <string.h>

#include "ContainerSteps.h"
#include "Handlers.h"
#include "HostBox.h"
#include "Hry0_Bri.h"

using namespace hrx2_tz;

namespace {

// An activity must be at least 80 bytes: its eight 8-byte driven references start at byte 16, so
// the last one ends at 16 + 8 * 8 = 80.
constexpr u32 kActivityType = 376, kActivityBytes = 80, kDrivenAt = 16, kDriven = 8;
constexpr u32 kNavigationType = 673;
// The table reference is the last word read from a content item: 152 + 8 gives the 160 bytes
// requested for the row.
constexpr u32 kCompanionAt = 16, kTableAt = 152, kContentBytes = 160;
constexpr u32 kMarkerFlagAt = 32, kMarkerBytes = 36;
constexpr u32 kItemSkillAt = 16, kItemClearedAt = 48, kItemBytes = 64;
constexpr u32 kRecentSituations = TXKU_ATTIC_BASE | 26;
constexpr u32 kMarkerLog = 212, kChangeLog = 210, kExperienceLog = 211;

// Expands a packed element reference into the typed form that the checks and the operation call
// take; the caller supplies the type, since the packed word holds only index and collection.
ToVy Item(SuTe e, u32 type) { return ToVy{SuTe_Index(e), SuTe_Collection(e), {type, Tx_TiJy__JxKz_k}}; }

// A collection's item block when it is set up and its items hold `bytes`.
u8* Writable(HriKx_v* ctx, SuTe e, u32 bytes) {
  const JxKo__Ti_t* c = Hrx2_Tz__Jx_p(TxVx_Package(SuTe_Collection(e)), TxVx_Index(SuTe_Collection(e)));
  // The null test on the collection must come before its block is read. Requiring the element size
  // to cover `bytes` keeps the callers' fixed offsets inside the item, and an index equal to Most
  // is already out of range.
  if (!SuTe_Is(e) || !c || c->JxKz_KuTi.ElementSize < bytes || SuTe_Index(e) >= c->JxKz_KuTi.Most) return nullptr;
  return (u8*)Jx_Te__JxKz_p(ctx, SuTe_Collection(e), SuTe_Index(e), 1);
}

// Navigation entry k (1-8) of the pending container's content.
void Navigate(HriKx_v* ctx, u32 k) {
  const ContainerState* s = OpenState(ctx, 0);
  if (!s) return;
  // Pending is copied so that the state can be closed before the checks and the operation run; s
  // is not used after CloseState.
  const SuTe pending = s->Pending;
  CloseState(ctx, 0);
  const ToVy container = Item(pending, ART_INSTANCE_TYPE);
  if (ToVy__VzGri_y(ctx, &container) != 1) return;
  u64 content_at = 0;
  // The first word of the pending container refers to its content; a container without a valid
  // reference there navigates nowhere.
  if (!ReadWord(ctx, pending, 0, &content_at) || !SuTe_Is(content_at)) return;

  const u32 id = SuTe_Collection(content_at);
  const u8* item = JiWx__Row(ctx, YXTO_D3, 0, id, 3, SuTe_Index(content_at), kContentBytes, 0);
  if (!item) return;
  const JxKo__Ti_t* record = Hrx2_Tz__Jx_p(TxVx_Package(id), TxVx_Index(id));
  // The content's type comes from its collection's record, and is 0 when that collection cannot be
  // found.
  const ToVy content = Item(content_at, record ? record->ItemType : 0);
  ToVy companion;
  u64 table;
  // Both values are copied out while the row is open, because item is not to be read after the
  // JiWx__Close below.
  memcpy(&companion, item + kCompanionAt, sizeof companion);
  memcpy(&table, item + kTableAt, sizeof table);
  JiWx__Close(ctx, YXTO_D3, 0);
  if (!SuTe_Is(table) || ToVy__VzGri_y(ctx, &content) != 1) return;

  u64 entry = 0;
  // Entry k lies 8 * k bytes into the table, so entry 1 is at byte 8 and entry 8 at byte 64; the
  // word at byte 0 is not a navigation entry.
  if (!ReadWord(ctx, table, 8 * k, &entry)) return;
  // The high half is the verb table row and the low half the column: 0x0000000300000016 names row
  // 3, column 22.
  const u32 row = (u32)(entry >> 32), column = (u32)entry;
  if (row == 0 || !Hrx5_Ji__VerbTable__Ho_q(ctx, row, column)) return;
  Hrx5_Ji__JiSxChy__JiWxTra__ToSte(ctx, entry, kNavigationType, &content, &container, &companion, &container);
}

// Operand s[0], any non-empty type; null after the error convention.
const JzSpy__Ti_t* Operand(HriKx_v* ctx) {
  const JzSpy__Ti_t* operand = JiWx__Operand(ctx, JiWx__Current(ctx), 0);
  return JiWx__NonEmpty(ctx, operand) ? operand : nullptr;
}

}  // namespace

// The comma expression runs the navigation and then yields 0, so the caller cannot tell from the
// result whether an entry ran.
u64 JiWx__ToSmi__Drz__JiBy__Dri__Ge(HriKx_v* ctx) { return Navigate(ctx, 1), 0; }
u64 JiWx__ToSmi__Drz__JiBy__Dri__Gy(HriKx_v* ctx) { return Navigate(ctx, 2), 0; }
u64 JiWx__ToSmi__Drz__JiBy__Dri__Brz(HriKx_v* ctx) { return Navigate(ctx, 3), 0; }
u64 JiWx__ToSmi__Drz__JiBy__Dri__Go(HriKx_v* ctx) { return Navigate(ctx, 4), 0; }
u64 JiWx__ToSmi__Drz__JiBy__Dri__YzYu(HriKx_v* ctx) { return Navigate(ctx, 5), 0; }
u64 JiWx__ToSmi__Drz__JiBy__Dri__ToDa(HriKx_v* ctx) { return Navigate(ctx, 6), 0; }

u64 JiWx__ToSmi__Drz__JiBy__Dri__So(HriKx_v* ctx) {
  ORV_LOG(ctx, kMarkerLog, "ToSmi: Marker Content: Navigate REFERENCE");
  return Navigate(ctx, 7), 0;
}

u64 JiWx__ToSmi__Drz__JiBy__Dri__Se(HriKx_v* ctx) {
  ORV_LOG(ctx, kMarkerLog, "ToSmi: Marker Content: Navigate FOCUS");
  return Navigate(ctx, 8), 0;
}

u64 JiWx__ToSmi__Drz__TaJi__ChySi(HriKx_v* ctx) {
  ORV_LOG(ctx, kChangeLog, "Marker Change Skills");
  const JzSpy__Ti_t* operand = Operand(ctx);
  if (!operand || !JiWx__RefersTo(operand, kActivityType)) return 0;
  const ToVy reference = operand->Reference;
  Situation(ctx, 1);
  ToVy copy{};
  const ToVy__NoVy any{0, 0};
  Hrx1_To__ToVy_NoVy__GiMy(ctx, &copy, &reference, &any, nullptr, 1);
  // The activity stays held while its items are written: no other brain
  // sees an activity whose items disagree with it.
  if (JxKo__Ti_t* record = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C0, Tx_KyJy__Jx__Jx, reference.TxVx, 0)) {
    // Type and size are tested before the element is fetched. A mismatch gives null instead of
    // returning, so that the release at the end of this block still runs.
    u8* activity = record->ItemType == kActivityType && record->JxKz_KuTi.ElementSize >= kActivityBytes
                       ? (u8*)ToVy__VuVy__Frz_p(ctx, &copy, 1)
                       : nullptr;
    if (activity) {
      memcpy(activity, &copy.Brz_NoVy, 8);
      for (u32 i = 0; i < kDriven; ++i) {
        u64 driven;
        memcpy(&driven, activity + kDrivenAt + 8 * i, 8);
        // A driven reference that is empty, out of range or points to too small an item is
        // skipped, and the remaining ones are still written.
        if (u8* item = Writable(ctx, driven, kItemBytes)) {
          memcpy(item + kItemSkillAt, &reference, sizeof reference);
          memset(item + kItemClearedAt, 0, 16);
        }
      }
    }
    Hrz_YxTo__Yi__Chy(ctx, YXTO_C0);
  }
  // Screen 0 is used when the session row cannot be opened; the refresh call is made either way.
  u16 screen = 0;
  if (const u8* session = JiWx__Row(ctx, YXTO_D0, 0, HRZ4_BU_HOST_SESSION, 3, 0, sizeof(SyKwi__Smz_t), 0)) {
    screen = ((const SyKwi__Smz_t*)session)->CurrentScreen;
    JiWx__Close(ctx, YXTO_D0, 0);
  }
  Hry0_Bri__MxPo__YxTo__HriKu_Ye(ctx, screen);
  return 0;
}

u64 JiWx__ToSmi__DrzKz__DzNa(HriKx_v* ctx) {
  ORV_LOG(ctx, kChangeLog, "ToSmi: Cycle to a new Marker");
  Hri1_Sz__WzSx_t* situation = Situation(ctx, 1);
  if (!situation) return 0;
  // Worked out once before the walk, so all markers visited get the same flag: 1 when CycleSwitch
  // is 0, otherwise 0.
  const u32 cleared = situation->CycleSwitch == 0 ? 1u : 0u;
  const u16 before = ctx->TopicFrame->NextFree;
  const u16 m = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, JIWX_MEMBER_REFERENCE, &situation->MarkerListRef);
  // An unchanged NextFree means that no slot was added for the marker list, so there is nothing to
  // walk.
  if (ctx->TopicFrame->NextFree == before) return 0;
  ctx->TopicFrame->CurrentSlot = m;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 3);
  if (!JiWx__Result(ctx, JIWX_LIST)) return 0;
  const u16 list = (u16)(ctx->TopicFrame->NextFree - 1);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  ctx->TopicFrame->CurrentSlot = list;
  // first and second keep the frame positions from before each (2,6) and (4,4) step, so that the
  // slots just below them can be made current again later.
  const u16 first = ctx->TopicFrame->NextFree;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 6);
  const u16 element = (u16)(ctx->TopicFrame->NextFree - 1);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 4);
  const u16 second = ctx->TopicFrame->NextFree;
  u32 visited = 0;
  // Status and phase are tested again before each element, so an error raised by a step, or phase
  // 15, ends the walk.
  while (ctx->Status == 0 && __atomic_load_n(&SyKi_l.Phase, __ATOMIC_ACQUIRE) != 15) {
    const ToVy e = Hri1_Sz__JzSpy_At(ctx, element)->Reference;
    if (e.Brz_NoVy.TiNy_wJy == 0) break;
    // Guards against a list that loops back on itself. With a bound of 5, five elements are
    // handled; the sixth finds visited at 5, raises it to 6 and is reported as 5.
    if (visited++ >= JiWx__ElementBound(ctx, &e)) {
      JiWx__WalkCycle(ctx, situation->MarkerListRef.TxVx, visited - 1);
      break;
    }
    if (const u8* row = JiWx__Row(ctx, YXTO_D3, 0, e.TxVx, 3, e.Ti, 8, 0)) {
      u64 marker;
      memcpy(&marker, row, 8);
      if (u8* item = Writable(ctx, marker, kMarkerBytes)) {
        u32 word;
        memcpy(&word, item + kMarkerFlagAt, 4);
        // The mask keeps bits 0-25, clears bits 26-31, and then bit 26 takes the new flag:
        // 0xFFFFFFFF becomes 0x07FFFFFF for 1 and 0x03FFFFFF for 0.
        word = (word & 0x03FFFFFFu) | cleared << 26;
        memcpy(item + kMarkerFlagAt, &word, 4);
      }
      JiWx__Close(ctx, YXTO_D3, 0);
    }
    // The loop rereads the same element slot, so these steps must leave the next element there;
    // otherwise the same marker is rewritten until the bound stops the walk.
    ctx->TopicFrame->CurrentSlot = list;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 8);
    ctx->TopicFrame->CurrentSlot = (u16)(second - 1);
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 5);
  }
  // Each way out of the loop passes through here, so the closing (4,6) step runs after a normal
  // end, a cycle or an error.
  ctx->TopicFrame->CurrentSlot = (u16)(first - 1);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 4, 6);
  return 0;
}

u64 JiWx__ToSmi__HriDz__Chy(HriKx_v* ctx) {
  const JzSpy__Ti_t* operand = Operand(ctx);
  if (!operand) return 0;
  // Collection in the high half, index in the low half: index 9 of 0xC00085 packs to
  // 0x00C0008500000009. The cast must precede the shift, as a 32-bit value cannot be shifted by
  // 32.
  const u64 experience = (u64)operand->Reference.TxVx << 32 | operand->Reference.Ti;
  ORV_LOG(ctx, kExperienceLog, "Changing Experience");
  // If the row cannot be opened the experience is not stored, and the handler still returns 0.
  if (u8* preferences = JiWx__Row(ctx, YXTO_C0, 1, JIWX_SIMULATE_PREFERENCES, 3, 0, 8, 1)) {
    memcpy(preferences, &experience, 8);
    JiWx__Close(ctx, YXTO_C0, 1);
  }
  return 0;
}

u64 JiWx__ToSmi__KeTreFe__DrzNe(HriKx_v* ctx) {
  const JzSpy__Ti_t* operand = Operand(ctx);
  if (!operand || !ctx->Mind) return 0;
  const ToVy reference = operand->Reference;
  // Same packing with a low half of 0, so the mind's situation becomes element 0 of the recent
  // situations.
  ctx->Mind->Situation = (u64)kRecentSituations << 32;
  Jx_Te__JxKz_p(ctx, kRecentSituations, 0, 1);
  // A reference with collection 0 names no element, so only the recent situations are touched
  // then.
  if (reference.TxVx) Jx_Te__JxKz_p(ctx, reference.TxVx, reference.Ti, 1);
  return 0;
}

u64 JiWx__ToSmi__Drz__GeChy(HriKx_v* ctx) { return LogLine(ctx, kMarkerLog, "ToSmi: Marker Teleport: Drz__GeChy"); }
u64 JiWx__ToSmi__Drz__SeDry(HriKx_v* ctx) { return LogLine(ctx, kMarkerLog, "ToSmi: Marker Select Swap: Drz__SeDry"); }
u64 JiWx__ToSmi__HriDz__Chz(HriKx_v* ctx) { return LogLine(ctx, kExperienceLog, "Creating Experience"); }
u64 JiWx__ToSmi__HriDz__Chx(HriKx_v* ctx) { return LogLine(ctx, kExperienceLog, "Erasing Experience"); }
u64 JiWx__ToSmi__Drz__SeYe(HriKx_v*) { return 0; }
u64 JiWx__ToSmi__Drz__Mz_Ye(HriKx_v*) { return 0; }
u64 JiWx__ToSmi__Drz__SaYe(HriKx_v*) { return 0; }
u64 JiWx__ToSmi__KeTreFe__DruSmz(HriKx_v*) { return 0; }
u64 JiWx__ToSmi__KeTreFe__GwxTru(HriKx_v*) { return 0; }
u64 JiWx__ToSmi__KeTreFe__Dri(HriKx_v*) { return 0; }
u64 JiWx__ToSmi__KeTreFe__VuTy(HriKx_v*) { return 0; }
