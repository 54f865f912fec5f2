// Add-item commands: most announce themselves and ask for a sound; the panel
// and text commands also create the item through the collection operations,
// and the picture commands fill the capture request the frame loop serves
// and import what it captured. Every gate is given back before an operation
// runs.
#include "Handlers.h"
#include "Hra7_Ta.h"
#include "Hrx0_Ta.h"
#include "Hrz5_Ki.h"
#include "ValueOperands.h"

using namespace jiwx;

namespace {

// The handlers here answer 0 whichever way they end, so a caller learns of a failure from the
// context's status or from what is absent, not from the return value. Those that create items
// chain list operations through the topic frame: a reference is pushed, CurrentSlot is set to the
// operand before each operation, and the result is read back from the frame's top slot. The others
// edit store rows directly, each row being opened, changed and closed in turn. The two capture
// halves meet only in the capture request row, which one fills and the import reads later.
constexpr u32 kTexts = TXKU_STUDY_BASE | 0x61, kPictures = TXKU_STUDY_BASE | 0x62, kShapes = TXKU_STUDY_BASE | 0x64;
constexpr u32 kPanelItem = 293, kToggledText = 181, kDescriptionTexts = 594;
constexpr u32 kLog = 209, kWarning = 213;
constexpr u32 kGroupType = 441, kGroupKind = 6;
constexpr u32 kContainerBox = 379;
constexpr u32 kPlacementBytes = 96;  // two 32-byte blocks, a 16-byte block, a u64, two u32

// A null line skips the log and leaves only the sound. The 0 it answers lets a handler return this
// call directly.
u64 Announce(HriKx_v* ctx, const char* line, u32 sound) {
  if (line) ORV_LOG(ctx, kLog, "%s", line);
  JiWx__Sound(ctx, sound, 0);
  return 0;
}

// Callers keep the slot number and look the cursor up again after an operation, rather than
// holding this pointer across it. The cast is valid only for a slot that holds a list result.
Hrx0_Ta__Cursor* CursorAt(HriKx_v* ctx, u16 slot) { return (Hrx0_Ta__Cursor*)Hri1_Sz__JzSpy_At(ctx, slot)->Data; }
u16 Top(HriKx_v* ctx) { return (u16)(ctx->TopicFrame->NextFree - 1); }

// The capture request filled for a capture into a picture, then (3,3).
void Capture(HriKx_v* ctx, const u64* target, u64 completion) {
  u8* row = JiWx__Row(ctx, YXTO_C3, 1, JIWX_CAPTURE_REQUEST, 3, 0, HRA7_CAPTURE_ROW_BYTES, 1);
  if (!row) return;
  Set<u32>(row, JIWX_CAPTURE_KIND_AT, JIWX_CAPTURE_PICTURE);
  // Without a target the source field is not written, so the row keeps the value it already had.
  if (target) Set<u64>(row, HRA7_CAPTURE_SOURCE_AT, *target);
  Set<u64>(row, HRA7_CAPTURE_COMPLETION_AT, completion);
  Set<u64>(row, HRA7_CAPTURE_SECOND_AT, JIWX_CLONE_SECOND);
  JiWx__Close(ctx, YXTO_C3, 1);
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 3, 3);
}

}  // namespace

// Needs at least one push: with none, slot 0 would become the operand of (2,2). The first pushed
// slot is the operand; later pushes simply lie above it.
u16 JiWx__SuKa__Cha(HriKx_v* ctx, const ToVy* bank_item, u32 pushes, u32 instance_only) {
  u16 first = 0;
  for (u32 i = 0; i < pushes; ++i) {
    const u16 n = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, JIWX_BANK_ITEM_SLOT, bank_item);
    if (ctx->Status != 0) return 0xFFFF;
    if (i == 0) first = n;
  }
  ctx->TopicFrame->CurrentSlot = first;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 2);
  if (!JiWx__Result(ctx, JIWX_LIST)) return 0xFFFF;
  const u16 list = Top(ctx);
  // The removal in ThingTree.cpp stops here: it needs only the list slot to run its own operations
  // on, and AddedThing stays untouched.
  if (instance_only) return list;
  CursorAt(ctx, list)->Repeat = 0;
  ctx->TopicFrame->CurrentSlot = list;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 7);
  // Top is now the last slot (2,7) left, and its element index becomes Current, while ElementSlot
  // goes back to the first pushed bank item.
  Hrx0_Ta__Cursor* c = CursorAt(ctx, list);
  c->ElementSlot = first;
  c->Current = Hri1_Sz__JzSpy_At(ctx, Top(ctx))->Reference.Ti;
  ctx->TopicFrame->CurrentSlot = list;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 21);
  // ElementSlot held the bank item before (2,21). Reading it again through the cursor picks up the
  // slot the operation left there, and the reference is copied before the situation row is opened.
  const ToVy added = Hri1_Sz__JzSpy_At(ctx, CursorAt(ctx, list)->ElementSlot)->Reference;
  if (Hri1_Sz__WzSx_t* row = WriteSituation(ctx)) {
    row->AddedThing = added;
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  return list;
}

u64 JiWx__MoDx__HriKu_Trz00__ChaBriDz(HriKx_v*) { return 0; }
u64 JiWx__MoDx__HriKu_Trz01__ChaGwaKz(HriKx_v*) { return 0; }
u64 JiWx__MoDx__HriKu_Trz02__ChaGiKz(HriKx_v*) { return 0; }
u64 JiWx__MoDx__HriKu_Trz03__ChaJoDz(HriKx_v*) { return 0; }
u64 JiWx__MoDx__HriKu_Trz04__ChaNeTa(HriKx_v*) { return 0; }
u64 JiWx__MoDx__HriKu_Trz05__ChaJyKz(HriKx_v*) { return 0; }
u64 JiWx__MoDx__HriKu_Trz06__ChaJiWx(HriKx_v*) { return 0; }
u64 JiWx__MoDx__HriKu_Trz07__ChaGrxSz(HriKx_v*) { return 0; }
u64 JiWx__MoDx__HriKu_Trz15__ChaHyHo(HriKx_v*) { return 0; }
u64 JiWx__MoDx__HriKu_Trz17__ChaHruKy(HriKx_v*) { return 0; }
u64 JiWx__MoDx__HriKu_Trz18__ChaHryKy(HriKx_v*) { return 0; }
u64 JiWx__MoDx__HriKu_Trz21__Cha_BB(HriKx_v*) { return 0; }
u64 JiWx__MoDx__HriKu_Trz22__Cha_CC(HriKx_v*) { return 0; }
u64 JiWx__MoDx__HriKu_Trz23__Cha_DD(HriKx_v*) { return 0; }

u64 JiWx__MoDx__HriKu_Trz08__ChaHriNeHriKu(HriKx_v* ctx) { return Announce(ctx, nullptr, 7); }
u64 JiWx__MoDx__HriKu_Trz09__ChaMxSuKa(HriKx_v* ctx) { return Announce(ctx, "Add New Layer", 6); }
u64 JiWx__MoDx__HriKu_Trz11__ChaSuKaGro(HriKx_v* ctx) { return Announce(ctx, "Add New Interface Item", 5); }
u64 JiWx__MoDx__HriKu_Trz13__ChaSuKaGwe(HriKx_v* ctx) { return Announce(ctx, "Add New Connector", 2); }

// The panel's bank item is a shape of the graphic models (type 870 there),
// so the creation finds the group it lies in.
u64 JiWx__MoDx__HriKu_Trz10__ChaByBz(HriKx_v* ctx) {
  Announce(ctx, "Add New Panel", 6);
  // Element 293 of the shapes record, pushed twice by the call below. The list slot it answers is
  // not needed here.
  const ToVy panel{kPanelItem, kShapes, {870, Tx_TiJy__JxKz_k}};
  JiWx__SuKa__Cha(ctx, &panel, 2, 0);
  return 0;
}

u64 JiWx__ToTre__ByBz__KwzChy__SuKa(HriKx_v* ctx) {
  // Any other first operand ends the command silently, with neither log nor sound.
  if (!JiWx__IsA(ctx, JiWx__Operand(ctx, JiWx__Current(ctx), 0), kContainerBox)) return 0;
  return Announce(ctx, "Refill ( without reshaping)  all Dynamic Container Elements", 2);
}

u64 JiWx__MoDx__HriKu_Trz12__ChaByBz(HriKx_v* ctx) {
  ORV_LOG(ctx, kLog, "Add New Portal");
  return 0;
}

u64 JiWx__MoDx__HriKu_Trz14__ChaHryDru(HriKx_v* ctx) {
  ToVy group{0, kTexts, {kGroupType, kGroupKind}};
  const u16 before = ctx->TopicFrame->NextFree;
  const u16 m = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, JIWX_MEMBER_REFERENCE, &group);
  // A failed push is recognised by the frame not growing: if NextFree was 12 and is still 12, m
  // names no new slot and must not be used.
  if (ctx->TopicFrame->NextFree == before) return 0;
  ctx->TopicFrame->CurrentSlot = m;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 3);
  if (!JiWx__Result(ctx, JIWX_LIST)) return 0;
  const u16 list = Top(ctx);
  ctx->TopicFrame->CurrentSlot = list;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 7);
  Hrx0_Ta__Cursor* c = CursorAt(ctx, list);
  // Unlike JiWx__SuKa__Cha, the element slot here is the one (2,7) left on top, and Current is set
  // to all ones instead of an index taken from that slot.
  c->Current = 0xFFFFFFFF;
  c->ElementSlot = Top(ctx);
  ctx->TopicFrame->CurrentSlot = list;
  Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, 2, 21);
  const JzSpy__Ti_t* made = JiWx__Result(ctx, JIWX_TEXT_ELEMENT);
  if (!made) return 0;
  u8* e = JiWx__Row(ctx, YXTO_C3, 1, made->Reference.TxVx, 3, made->Reference.Ti, kTextRowBytes, 1);
  if (!e) return 0;
  Set<u16>(e, kRevisionAt, 1);
  // Replaces the six-bit field in bits 4 to 9 with 8 and keeps the other flags: 0x3F1 becomes
  // 0x001, then 0x081.
  Set<u32>(e, kFlagsAt, (Get<u32>(e, kFlagsAt) & ~0x3F0u) | 0x80u);
  JiWx__Close(ctx, YXTO_C3, 1);
  return 0;
}

u64 JiWx__MoDx__HriKu_Trz16__ChaVoGe(HriKx_v* ctx) {
  u8* e = JiWx__Row(ctx, YXTO_C3, 1, kTexts, 3, kToggledText, kFlagsAt + 4, 1);
  if (!e) return 0;
  // Exclusive-or flips only the shown bit, so running the command twice restores the text's state.
  Set<u32>(e, kFlagsAt, Get<u32>(e, kFlagsAt) ^ kShown);
  JiWx__Close(ctx, YXTO_C3, 1);
  return 0;
}

u64 JiWx__MoDx__HriKu_Trz19__ChaHryJaPo_KiCho(HriKx_v* ctx) {
  const u32 signal = Hri7_Tre__TxKo_Chz__TxVx_wu(ctx, Tx_KyJy__Ja__Jx, "ACTION CLONE PICTURE", "Cloned Image",
                                                 "This color signal is a clone of another.", 0, 142, 447, nullptr,
                                                 nullptr, nullptr);
  // Without a new signal there is nothing to capture into, so the request row stays as it was.
  if (signal == 0) return 0;
  const u64 target = Hrx0_Ta__ElementRefMake(signal, 0);
  Capture(ctx, &target, JIWX_CLONE_COMPLETION);
  return 0;
}

u64 JiWx__MoDx__HriKu_Trz20__ChyHryJaPo_KiCho(HriKx_v* ctx) {
  Capture(ctx, nullptr, 0);
  return 0;
}

u64 JiWx__MoDx__HriKu_Tre00__HryDru__ChySuCho(HriKx_v* ctx) {
  if (Hri1_Sz__WzSx_t* row = WriteSituation(ctx)) {
    row->SceneRef = Hrx0_Ta__ElementRefMake(JIWX_SPACE_TIME, 0);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  JxKo__Ti_t* scene = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, Tx_KyJy__Jo__Jx, JIWX_SPACE_TIME, 3);
  if (!scene) return 0;
  // Element 0 passes the accessor's bound test even in an empty collection, so the count is tested
  // here. The pointer is dropped: the call serves to load the block if it has no data and to stamp
  // it as touched. Restoring the status keeps a failed load from failing the command.
  if (scene->JxWy_KuTi.Fo > 0) {
    const i32 status = ctx->Status;
    KuTi__TiYy__Frz_p(ctx, &scene->JxWy_KuTi, JIWX_SPACE_TIME, Tx_TiJy__JoDi_k, 0, 1);
    ctx->Status = status;
  }
  JiWx__Close(ctx, YXTO_C3, 1);
  return 0;
}

// Picture b of the description: placed as description item b + 2's text,
// showing the captured image. Nine at most; the counter only grows.
u64 JiWx__MoDx__HriKu_Tre01__HryJaPo__ChyKiCho(HriKx_v* ctx) {
  u64 image = 0;
  if (const u8* row = JiWx__Row(ctx, YXTO_C3, 1, JIWX_CAPTURE_REQUEST, 3, 0, HRA7_CAPTURE_ROW_BYTES, 0)) {
    image = Get<u64>(row, HRA7_CAPTURE_SOURCE_AT);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  // The high half of a reference is its record and the low half its element, so a zero high half
  // means no picture. A request row that could not be opened leaves image at 0 and ends here too.
  if ((u32)(image >> 32) == 0) {
    // A user command: the process lives on.
    ORV_LOG(ctx, kWarning, "NO CAPTURED PICTURE");
    return 0;
  }
  u8* counter = &SyKi_l.KalCounters.Pictures;
  u8 b = __atomic_load_n(counter, __ATOMIC_RELAXED);
  // A failed exchange reloads b, so the limit is tested again and two brains never take the same
  // number. With the counter at 8, b is 8, text 602 is placed as picture 158 and the counter
  // becomes 9; the next call stops at the limit.
  do {
    if (b >= JIWX_PICTURES_MOST) return 0;
  } while (!__atomic_compare_exchange_n(counter, &b, (u8)(b + 1), false, __ATOMIC_RELAXED, __ATOMIC_RELAXED));
  // Carries the placement between the two rows, so the text is closed before the picture is
  // opened. If the text cannot be read, the picture gets zeros.
  u8 placement[kPlacementBytes] = {};
  if (const u8* text = JiWx__Row(ctx, YXTO_C3, 1, kTexts, 0, kDescriptionTexts + b, kPlacementBytes, 0)) {
    memcpy(placement, text, kPlacementBytes);
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  u8* picture = JiWx__Row(ctx, YXTO_C3, 1, kPictures, 0, JIWX_PICTURES_FIRST + b, kPictureRowBytes, 1);
  if (!picture) return 0;
  // The copy comes first, so the shown bit and the image set below are not overwritten by it.
  memcpy(picture, placement, kPlacementBytes);
  Set<u32>(picture, kFlagsAt, Get<u32>(picture, kFlagsAt) | kShown);
  Set<u64>(picture, kImageAt, image);
  JiWx__Close(ctx, YXTO_C3, 1);
  return 0;
}
