// The element dispatch: once per frame and screen it walks the screen's art
// bank and lays out every live instance by the kind of its element. The art
// bank is resolved once and its gate released again: the walk step and the
// kinds open their own records (the bank among them), and the frame update's
// busy flag keeps the bank in place for the frame. Element tables are held
// exclusively one at a time, only while the record is copied.
#include <string.h>

#include "Chains.h"
#include "HandlerFrame.h"
#include "HostBox.h"
#include "Hre5_Kwy.h"
#include "Hri1_Sz.h"
#include "Hri3_Ne.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "Hry0_Bri.h"
#include "Hry5_Smz.h"
#include "Hrz0_Yx.h"
#include "Hrz5_Ki.h"

using hry5_smz::Run;

namespace {

constexpr u32 kCursorType = 543, kWorkStateType = 550;
constexpr u32 kLayoutLog = 489;
constexpr u32 kSourceBytes = 4 * 32;
constexpr u64 kMissingSourceMode = 0x800000002ull;
constexpr u32 kFillA = 0x55555555, kFillB = 0xAAAAAAAA;
constexpr u32 kHitStep = 0x2000;  // bits 13-18 of the hover word count the hits
constexpr f32 kHitRelativeStep = 0.0078125f;
constexpr u16 kNoScreen = 255;
constexpr u32 kKindAt = 8;  // a bank item's kind reference; a kind element's placement

struct Hover {
  f32 Pointer[2];
  f32 Delta[2];
  u16 Screen;
  u16 PreviousScreen;
  bool OnScreen;
  u32 Word;         // bits 13-18 hits, bit 6 the level rule
  bool Hit;
  u64 HitElement;
  u64 HitLevel;
  u8 DrawBlocks[96];
  f32 Relative[2];  // the pointer against the rectangle's centre, in half sizes
  f32 Step;
  f32 Centre[2], Half[2];  // the first hit rectangle's centre and half sizes
  bool BoxHit;
  bool Event;
};

// What the walk and the kinds need of one instance, copied from the bank.
struct Bank {
  HriKx_v* Ctx;
  u32 Id;
  KuTi* Items;
  ArtInstance* At(u32 i) const {
    return i < Items->Most ? (ArtInstance*)KuTi__TiYy__Frz_p(Ctx, Items, Id, Tx_TiJy__JxKz_k, i, 1) : nullptr;
  }
};

// An instance without a parent (the tree's root) is placed against the
// screen: the walk takes a root as its own parent, and the rebuild leaves its
// extents and zoom at 0, which would clear the root and so every instance
// under it. The screen's rectangle, at zoom 1 and no scroll, is that parent.
void PlaceRootInScreen(const Bank& bank, ArtInstance* a, const HryMoYx* L) {
  const u16 node = bank.Items->NodeOffset;
  if (node) {
    u64 parent;
    memcpy(&parent, (const u8*)a + node + offsetof(TiGwe, MiFz), 8);
    if (parent >> 32) return;
  }
  const f32 extent[6] = {L->ScreenRect[0], L->ScreenRect[1], L->ScreenRect[2], L->ScreenRect[3], 0, 1};
  memcpy(a->Extent, extent, sizeof extent);
  a->Size[0] = L->SpanCoords.Size[0], a->Size[1] = L->SpanCoords.Size[1], a->Size[2] = 1;
  memset(a->Scroll, 0, sizeof a->Scroll);
  a->Zoom = 1;
}

void ReadSource(HriKx_v* ctx, const ArtInstance* a, u8* copy) {
  memset(copy, 0, kSourceBytes);
  const u32 table = (u32)(a->Source >> 32), index = (u32)a->Source;
  if (table) {
    if (const u8* s = JiWx__Row(ctx, YXTO_D1, 0, table, 3, index, kSourceBytes, 0)) {
      memcpy(copy, s, kSourceBytes);
      JiWx__Close(ctx, YXTO_D1, 0);
      return;
    }
  }
  memcpy(copy, &kMissingSourceMode, 8);
}

// The tables the walk takes its sources from, each asked once a frame
// whether it holds bank items: a frame meets a few tables many times.
struct SourceTables {
  static constexpr u32 kMost = 8;
  u32 Table[kMost];
  bool Bank[kMost];
  u32 N = 0;
};

bool HoldsBankItems(HriKx_v* ctx, SourceTables* c, u32 table) {
  for (u32 k = 0; k < c->N; ++k)
    if (c->Table[k] == table) return c->Bank[k];
  bool bank = false;
  if (JxKo__Ti_t* t = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D1, Tx_KyJy__Jx__Jx, table, 3)) {
    bank = t->ItemType == HRI3_BANK_ITEM_TYPE && t->JxKz_KuTi.ElementSize >= kKindAt + 8;
    Hrz_YxTo__Yi__My(ctx, YXTO_D1);
  }
  if (c->N < SourceTables::kMost) c->Table[c->N] = table, c->Bank[c->N++] = bank;
  return bank;
}

// A bank item's first bytes are references (+0 what it shows, +8 its kind),
// not a placement: the placement of an instance copied from one comes from
// the item's kind element, from that element's +8 on, where the low four
// bits (the placement kind) are the content kind the box content reads.
// False for any other source, and for a kind that names no readable element
// (the instance then keeps the overlay of its source copy).
bool KindPlacement(HriKx_v* ctx, SourceTables* tables, u64 source, const u8* copy, Hri3_Ne__Placement* spec) {
  const u32 table = (u32)(source >> 32);
  if (!table || !HoldsBankItems(ctx, tables, table)) return false;
  u64 kind;
  memcpy(&kind, copy + kKindAt, 8);
  if (!(kind >> 32)) return false;
  const u8* k = JiWx__Row(ctx, YXTO_D1, 0, (u32)(kind >> 32), 3, (u32)kind, kKindAt + sizeof *spec, 0);
  if (!k) return false;
  memcpy(spec, k + kKindAt, sizeof *spec);
  JiWx__Close(ctx, YXTO_D1, 0);
  return true;
}

// Steps the element's animation and copies its record; answers the kind row
// (null for a type outside the table) and the element type.
const HryElementKindRow* CopyElement(HriKx_v* ctx, HryMoYx* L, ArtInstance* a, u32 now, u32* type, bool* culled) {
  const u32 table = (u32)(a->Shows >> 32), index = (u32)a->Shows;
  *type = 0;
  *culled = false;
  JxKo__Ti_t* t = table ? Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C1, Tx_KyJy__Jx__Jx, table, 3) : nullptr;
  if (!t) {
    *culled = true;
    return nullptr;
  }
  KuTi* items = &t->JxKz_KuTi;
  u8* e = t->ItemType && index < items->Most ? (u8*)KuTi__TiYy__Frz_p(ctx, items, table, Tx_TiJy__JxKz_k, index, 1)
                                             : nullptr;
  const HryElementKindRow* row = nullptr;
  u32 flags = 0;
  if (e && items->ElementSize >= HRY_ELEMENT_FADE_AT + 2) memcpy(&flags, e + HRY_ELEMENT_FLAGS_AT, 4);
  if (!e || !(a->State & ART_STATE_SHOWN) || !(flags & HRY_ELEMENT_ENABLED)) {
    *culled = true;
  } else {
    u32 last, period;
    i16 frame;
    memcpy(&last, e + HRY_ELEMENT_LAST_STEP_AT, 4);
    memcpy(&period, e + HRY_ELEMENT_PERIOD_AT, 4);
    memcpy(&frame, e + HRY_ELEMENT_FRAME_AT, 2);
    Hry5_Smz__AnimationStep(&last, period, &frame, now);
    memcpy(e + HRY_ELEMENT_LAST_STEP_AT, &last, 4);
    memcpy(e + HRY_ELEMENT_FRAME_AT, &frame, 2);
    i16 shown;
    memcpy(&shown, (u8*)a + HRY_ART_FRAME_AT, 2);
    if (shown != frame) {
      memcpy((u8*)a + HRY_ART_FRAME_AT, &frame, 2);
      u16 counter;
      memcpy(&counter, (u8*)a + HRY_ART_FRAME_COUNTER_AT, 2);
      counter = JiWx__Counted(counter);
      memcpy((u8*)a + HRY_ART_FRAME_COUNTER_AT, &counter, 2);
    }
    *type = t->ItemType;
    row = Hry5_Smz__ElementKind(*type);
    if (row && items->ElementSize >= row->RecordBytes) {
      memcpy(L->ElementCopy, e, row->RecordBytes);
      L->ElementRecord = e;
    } else if (row) {
      row = nullptr;  // a table too narrow for its kind is no element of it
    }
  }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C1);
  return row;
}

void StateOverlay(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L, Hry5_Smz__KaDru_t* frame,
                  const ArtInstance* a) {
  const u32 s = a->State;
  if (s & 0xE) {
    L->StateBytes[0] = (u8)(((s >> 1) & 7) << 4);
    L->StateBytes[1] = (u8)((s >> 4) & 0xF);
    L->StateBytes[3] = (u8)((s >> 8) & 0x3F);
    const u8 abort = L->Abort;
    L->Abort = 0;
    Hry_MoYx__Se__MzKy02__ChyJaTiGwx(ctx, block, L, frame);
    L->Abort = abort;
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, kLayoutLog, "MoYx_HryKy__x%X_Jy  TxJx_x%X__JxKz_x%X", L->ElementKind, (u32)(a->Shows >> 32),
              (u32)a->Shows);
  }
  const u8 code = L->Abort;
  if (code != 0 && code != HRY_ABORT_ZERO_SIZE) {
    const u32 c = Hre5_Kwy__Yz__Do_q(code);
    L->StateBytes[0] = (u8)(c * 16 + 1);
    L->StateBytes[1] = (u8)c;
    L->StateBytes[3] = code;
    L->Abort = 0;
    Hry_MoYx__Se__MzKy02__ChyJaTiGwx(ctx, block, L, frame);
    L->Abort = code;
  }
}

void PointerHit(HryMoYx* L, const ArtInstance* a, const u8* source, Hover* h) {
  if ((source[9] & 0x10) || !h->OnScreen) return;
  const f32 x = h->Pointer[0], y = h->Pointer[1];
  const f32 x0 = a->Extent[0], x1 = a->Extent[1], y0 = a->Extent[2], y1 = a->Extent[3];
  if (!(x0 < x && x < x1 && y0 < y && y < y1)) return;
  h->Word = (h->Word & ~(0x3Fu << 13)) | (((h->Word >> 13) + 1) & 0x3F) << 13;
  h->Hit = true;
  h->HitElement = L->ElementRef;
  memcpy(h->DrawBlocks, L->SourceCopy, sizeof L->SourceCopy);
  memcpy(h->DrawBlocks + 32, L->ElementRect, sizeof L->ElementRect);
  memcpy(h->DrawBlocks + 48, &L->Texture, sizeof L->Texture);
  h->HitLevel = (h->Word & 0x40) ? L->Passes[0].Key : L->LevelStamp;
  const f32 w = x1 - x0, hh = y1 - y0, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  h->Relative[0] = w != 0.0f ? (x - cx) * 2 / w : w / 2;
  h->Relative[1] = hh != 0.0f ? (y - cy) * 2 / hh : hh / 2;
  h->Step = kHitRelativeStep;
  if (!h->BoxHit) {
    h->Centre[0] = cx, h->Centre[1] = cy;
    h->Half[0] = w / 2, h->Half[1] = hh / 2;
    h->BoxHit = L->ElementKind == HRY_KIND_BYBZ;
  }
}

void LayOut(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L, Hry5_Smz__KaDru_t* frame,
            const HryElementKindRow* row, const ArtInstance* a) {
  const u32 word = a->State;
  L->StateBytes[0] = (u8)((word >> 15) & 0x7F);
  L->StateBytes[1] = (u8)((word >> 22) & 0xF);
  L->StateBytes[3] = (u8)((word >> 26) & 0x3F);
  if (row->Type == HRY_KIND_BYBZ) {
    row->Routine(ctx, block, L, frame);
    return;
  }
  if (row->Type != HRY_KIND_DRU) {
    const u32 pass = L->StateBytes[1];
    const u32 entry = ((pass * 8) & 0x7F) | ((word >> 19) & 7);
    L->StyleRef = Hry5_Smz__StyleTexture(ctx, a->Style, entry);
  }
  row->Routine(ctx, block, L, frame);
}

void HoverWriteBack(HriKx_v* ctx, const HryMoYx* L, const Hover& h, f64 now) {
  auto* s = (ContainerState*)JiWx__Row(ctx, YXTO_C3, 1, HRI3_MARKERS, 3, 0, sizeof(ContainerState), 1);
  if (!s) return;
  f64 elapsed = (now - s->HoverTime) * 1000.0;
  if (!(elapsed > 0)) elapsed = 0;
  s->HoverTime = now;
  s->HoverScreen = h.Screen;
  s->PreviousHoverScreen = h.PreviousScreen;
  s->Pointer[0] = h.Pointer[0], s->Pointer[1] = h.Pointer[1];
  s->PointerDelta[0] = h.Delta[0], s->PointerDelta[1] = h.Delta[1];
  const f32 w = (f32)L->SpanCoords.Size[0], ht = (f32)L->SpanCoords.Size[1], mean = (w + ht) / 2;
  s->ScreenReciprocal[0] = w != 0 ? 1 / w : 0;
  s->ScreenReciprocal[1] = ht != 0 ? 1 / ht : 0;
  s->ScreenReciprocal[2] = mean != 0 ? 1 / mean : 0;
  const bool still = h.Delta[0] == 0 && h.Delta[1] == 0;
  u32 m = s->MarkerWord & ~0x1Eu;
  if (still) m |= 2;
  if (h.Hit) m |= 4;
  if (h.BoxHit) m |= 8;
  if (h.Hit && still) m |= 16;
  s->MarkerWord = m;
  const u32 ms = elapsed < 65535.0 ? (u32)elapsed : 65535u;
  const u32 still_most = (u32)s->StillFadeDelay + s->StillFadeSpan;
  s->StillTimer = still ? (u16)(s->StillTimer + ms < still_most ? s->StillTimer + ms : still_most) : 0;
  const u32 hit_most = (u32)s->HitFadeDelay + s->HitFadeSpan;
  if (h.Hit) {
    s->HitTimer = (u16)(s->HitTimer + ms < hit_most ? s->HitTimer + ms : hit_most);
    memcpy(s->ViewArea, h.DrawBlocks, sizeof s->ViewArea);
    s->TileLevel = h.HitLevel;
    s->Pending = h.HitElement;
    memcpy(s->HitCentre, h.Centre, 8);
    memcpy(s->HitHalfSize, h.Half, 8);
  } else {
    s->HitTimer = s->HitTimer > hit_most ? (u16)(s->HitTimer - hit_most) : 0;
    memset(s->ViewArea, 0, sizeof s->ViewArea);
    s->TileLevel = 0;
  }
  JiWx__Close(ctx, YXTO_C3, 1);
}

// Binds the command block, the write queue, the work state and the tool
// slots; 0 after the error convention.
bool Bind(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L, Hry5_Smz__KaDru_t* frame) {
  const ToVy command{0, 0, {HRY_VISUAL_COMMAND_TYPE, 0}};
  L->CommandSlot = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(ctx, JZSPY_KIND_REFERENCE, &command, &L->Command);
  ToVy queue{0, frame->WriteQueue, {442, 0x504}};
  const u16 m = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(ctx, JIWX_MEMBER_REFERENCE, &queue);
  ctx->TopicFrame->CurrentSlot = m;
  Run(ctx, 2, 3);
  const u16 top = (u16)(ctx->TopicFrame->NextFree - 1);
  const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_At(ctx, top);
  if (ctx->Status != 0 || !m || top == m || Hri1_Sz__JzSpy__Jy_wu(s) != kCursorType || !s->Data) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return false;
  }
  L->QueueSlot = top;
  auto* cursor = (Hrx0_Ta__Cursor*)s->Data;
  cursor->ElementSlot = L->CommandSlot;
  cursor->Current = HRY_LINK_NONE;
  Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, kWorkStateType, nullptr);
  if (block)
    for (u32 w : block->ToolWords)
      if (w) Hrx1_To__SuCho__DaWz__TaZzCha__JzSpy_w(ctx, w);
  ctx->Status = 0;
  return true;
}

}  // namespace

void Hry5_Smz__HriKu__ChyMo(HriKx_v* ctx, const Hry5_Smz__LayoutBlock* block, HryMoYx* L, Hry5_Smz__KaDru_t* frame,
                            const void* capture, u64* event, u32* event_flag) {
  Run(ctx, 4, 4);
  const auto* screen =
      (const Hra5_Ka__MxPo_t*)((const u8*)frame - offsetof(Hra5_Ka__MxPo_t, KaDru));
  const u16 me = frame->ScreenIndex;
  const f64 now_s = Hry5_Smz__Now();
  Hover h{};
  h.Screen = kNoScreen;
  f32 previous[2] = {0, 0};
  if (const auto* s = (const ContainerState*)JiWx__Row(ctx, YXTO_D2, 0, HRI3_MARKERS, 3, 0, sizeof(ContainerState), 0)) {
    previous[0] = s->Pointer[0], previous[1] = s->Pointer[1];
    h.PreviousScreen = s->HoverScreen;
    JiWx__Close(ctx, YXTO_D2, 0);
  }
  if (!Bind(ctx, block, L, frame)) {
    Run(ctx, 4, 6);
    return;
  }
  // Every command of the frame goes into the write queue: its record is
  // taken once for the frame's appends, not once for each of them.
  Hrx0_Ta__Pass__Ya_y(ctx, (const Hrx0_Ta__Cursor*)Hri1_Sz__JzSpy_At(ctx, L->QueueSlot)->Data, 1);
  HryKy_MzKu__Mz__ChyNu_Crop(ctx, L);
  Hry_MoYx__Se__MxPo__ChyFz(ctx, block, L);
  // Every append unwinds its topic: the dispatch's own slots stay below it.
  Run(ctx, 4, 4);
  L->Command.Mode = 7;
  Hry5_Smz__MoJi__Cha(ctx, L);
  Run(ctx, 4, 6);
  L->Links[2] = L->CurrentLink;

  if (auto* v = (SyKwi__Smz_t*)JiWx__Row(ctx, YXTO_C3, 1, HRZ4_BU_HOST_SESSION, 3, 0, sizeof(SyKwi__Smz_t), 1)) {
    h.Pointer[0] = v->Pointer[0], h.Pointer[1] = v->Pointer[1];
    h.OnScreen = Hry5_Smz__PointerInside(L->ScreenRect, h.Pointer[0], h.Pointer[1]);
    if (h.OnScreen) {
      h.Screen = me;
      v->CurrentScreen = me;
    }
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  h.Delta[0] = h.Pointer[0] - previous[0], h.Delta[1] = h.Pointer[1] - previous[1];

  const u32 bank_id = screen->ArtBank;
  JxKo__Ti_t* record = bank_id ? Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C2, Tx_KyJy__Jx__Jx, bank_id, 3) : nullptr;
  Bank bank{ctx, bank_id, record ? &record->JxKz_KuTi : nullptr};
  const u32 count = record && record->ItemType == ART_INSTANCE_TYPE ? bank.Items->Fo : 0;
  if (record) Hrz_YxTo__Yi__Chy(ctx, YXTO_C2);
  Hri3_Ne__Related related{};
  u8 source[kSourceBytes];
  SourceTables tables;
  for (u32 i = 0; i < count && ctx->Status == 0; ++i) {
    ArtInstance* a = bank.At(i);
    if (!a) continue;
    Run(ctx, 4, 4);
    const u64 element = (u64)bank_id << 32 | i;
    if (a->State & ART_STATE_SHOWN) ReadSource(ctx, a, source);
    else memset(source, 0, sizeof source);
    memcpy(L->SourceCopy, source, sizeof L->SourceCopy);
    Hri3_Ne__Placement spec;
    if (!(a->State & ART_STATE_SHOWN) || !KindPlacement(ctx, &tables, a->Source, source, &spec))
      memcpy(&spec, source, sizeof spec);
    PlaceRootInScreen(bank, a, L);
    memset(related.Slot, 0, sizeof related.Slot);
    const u32 visible = Hri3_Ne__SuTe_WaJo__VeFy__Hry_y(ctx, L, element, a, &spec, &related, nullptr, 0);
    u32 type = 0;
    bool culled = false;
    const HryElementKindRow* row = CopyElement(ctx, L, a, frame->UpdateTime, &type, &culled);
    if (culled) {
      if (SyKi_l.MoDz)
        ORV_LOG(ctx, kLayoutLog, "ByBz_CULLED ( Layout Chain Fail? ): SuKa_x%X_x%X SuTe_x%X_x%X", bank_id, i, a->State,
                (u32)a->Shows);
    } else if (!row) {
      L->ElementKind = type;
    } else {
      L->ElementKind = type;
      L->ElementRef = element;
      L->ArtInstance = a;
      L->Source = source;
      if (L->Abort > L->WorstAbort) L->WorstAbort = L->Abort;
      L->Abort = 0;
      Hry0_Bri___SuTe__ChyWaJo(ctx, L);
      if (visible && (a->Size[0] | a->Size[1])) {
        LayOut(ctx, block, L, frame, row, a);
        StateOverlay(ctx, block, L, frame, a);
        PointerHit(L, a, source, &h);
        L->ElementsLaidOut += 1;
      }
      if (type == HRY_KIND_BYBZ && (a->State & ART_STATE_EVENT) && (a->State & ART_STATE_EVENT_ARMED) && !h.Event &&
          event && event_flag) {
        *event = element;
        *event_flag = 1;
        a->State &= ~(ART_STATE_EVENT | ART_STATE_EVENT_ARMED);
        h.Event = true;
      }
    }
    if ((u32)a->Shows == kFillA || (u32)a->Shows == kFillB) {
      if (SyKi_l.MoDz) ORV_LOG(ctx, kLayoutLog, "SuTe is Hrx6_Ku__VxCh*:  Fo_%d  Ti__KoVy_%p", (int)count, (void*)a);
    }
    if (ctx->Status == ORV_OUT_OF_RANGE) ctx->Status = 0;
    Run(ctx, 4, 5);
    Run(ctx, 4, 6);
  }

  L->Abort = L->WorstAbort = 0;
  if (L->Links[1] == HRY_LINK_NONE) L->Links[1] = L->Links[0];
  if (L->Links[7] == HRY_LINK_NONE) {
    for (u32 w = 7; w-- > 0;)
      if (L->Links[w] != HRY_LINK_NONE) {
        L->Links[7] = L->Links[w];
        break;
      }
  }
  if (capture) {
    memcpy(&L->Command, capture, sizeof L->Command);
    L->CurrentLink = hry5_smz::ChainLink(L, 7);
    Run(ctx, 4, 4);
    Hry5_Smz__MoJi__Cha(ctx, L);
    Run(ctx, 4, 6);
  }
  Hrx0_Ta__Pass__Yi(ctx);
  if (h.Screen == me) HoverWriteBack(ctx, L, h, now_s);
  Run(ctx, 4, 6);
}
