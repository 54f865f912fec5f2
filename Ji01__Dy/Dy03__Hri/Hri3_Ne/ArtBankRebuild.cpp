// The art bank rebuild: the screen's flat copy of its channel's template trees
// is made again from scratch. The instances' box state goes back to their
// templates first; the bank is emptied; a work list (a stack, so the copy
// comes out in depth-first pre-order) walks the trees while boxes expand
// their content groups; then anchors and links are translated from template
// references to bank indices through one old -> new map.
//
// The map's capacity bounds the bank: the copy stops at the first index past
// 4,095 and the fix-up is skipped (its lookups would miss), but the memory is
// given back and the container state re-mapped all the same.
//
// The container state's references into the bank are taken down (as their
// instances' sources) before the bank is emptied: read afterwards, their old
// indices would name whatever the new copy put there.
#include <math.h>
#include <string.h>

#include "HandlerFrame.h"
#include "BoxSteps.h"
#include "Hri3_Ne.h"
#include "Hrx0_Ta.h"
#include "Hrx3_Gu.h"
#include "Hrz5_Ki.h"
#include "OperationSteps.h"

using namespace hrx0_ta;

namespace {

struct __attribute__((packed)) WorkEntry {
  u64 Source;
  u64 Parent;  // the instance (or template, for the seeds) this one hangs under
  u8 Mask;
  u8 Top;
  u8 Shown;
  u8 Spare[7];
};
static_assert(sizeof(WorkEntry) == 26);
constexpr u32 kWorkListBytes = HRI3_WORK_LIST_ENTRIES * sizeof(WorkEntry);

constexpr u32 kStyleValueAt = 1688;
constexpr u32 kBoxShowMaskAt = offsetof(ByBz, ShowMask), kBoxShownAt = offsetof(ByBz, ItemsShown);
constexpr u32 kBoxContentAt = offsetof(ByBz, ContentGroup), kBoxStyleAt = offsetof(ByBz, StyleRef);
constexpr u32 kBoxFlagsAt = offsetof(ByBz, Flags);
constexpr u32 kNoLookupStyle = 1u << 1;
constexpr u32 kSourcesAt = 16;  // the channel's four sources, +16 .. +40

constexpr ToVy Items(u32 bank) { return ToVy{0, bank, {JXKO_ITEM_TYPE, 0x504}}; }

u64 ReadU64(const u8* p, u32 at) {
  u64 v;
  memcpy(&v, p + at, 8);
  return v;
}

u64 DefaultStyle(HriKx_v* ctx) {
  const u64 chosen = hri3_ne::ElementWord(ctx, YXTO_D3, Hrx0_Ta__ElementRefMake(HRI3_STYLE_CHOICE, 0), 0);
  if (SuTe_Is(chosen)) {
    if (const u8* e = JiWx__Row(ctx, YXTO_D3, 0, SuTe_Collection(chosen), 3, SuTe_Index(chosen), 32, 0)) {
      u32 present;
      memcpy(&present, e + 28, 4);
      const u64 style = ReadU64(e, 24);
      JiWx__Close(ctx, YXTO_D3, 0);
      if (present) return style;
    }
  }
  return Hrx0_Ta__ElementRefMake(HRI3_DEFAULT_STYLES, 0);
}

// ---- The container state's references ------------------------------------------

struct Remembered {
  u64 Source[CONTAINER_STATE_REFS];
};

// The sources of the state's references that lie in the bank (0 for others).
void Remember(HriKx_v* ctx, u32 bank, Remembered* r) {
  memset(r, 0, sizeof *r);
  u64 refs[CONTAINER_STATE_REFS] = {};
  if (const u8* s = JiWx__Row(ctx, YXTO_D3, 0, HRI3_MARKERS, 3, 0, sizeof(ContainerState), 0)) {
    memcpy(refs, s + CONTAINER_STATE_REFS_OFFSET, sizeof refs);
    JiWx__Close(ctx, YXTO_D3, 0);
  }
  for (u32 k = 0; k < CONTAINER_STATE_REFS; ++k) {
    if (!SuTe_Is(refs[k]) || SuTe_Collection(refs[k]) != bank) continue;
    if (const u8* e = JiWx__Row(ctx, YXTO_D2, 0, bank, 3, SuTe_Index(refs[k]), sizeof(ArtInstance), 0)) {
      r->Source[k] = ReadU64(e, offsetof(ArtInstance, Source));
      JiWx__Close(ctx, YXTO_D2, 0);
    }
  }
}

struct Matching {
  Remembered* R;
  u32 Bank;
};

void Match(HriKx_v* ctx, JzSpy__Ti_t* element, void* user) {
  Matching* m = (Matching*)user;
  const u32 index = element->Reference.Ti;
  u64 source = 0;
  if (u8* e = JiWx__Row(ctx, YXTO_C3, 1, m->Bank, 3, index, sizeof(ArtInstance), 1)) {
    source = ReadU64(e, offsetof(ArtInstance, Source));
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  if (!SuTe_Is(source) || !JiWx__Row(ctx, YXTO_D2, 0, SuTe_Collection(source), 3, SuTe_Index(source), 1, 0)) return;
  JiWx__Close(ctx, YXTO_D2, 0);
  for (u64& s : m->R->Source)
    if (s == source) s = Hrx0_Ta__ElementRefMake(m->Bank, index);
}

void Remap(HriKx_v* ctx, u32 bank, Remembered* r, u64 view_pair) {
  // The walk only looks for the remembered sources: with none it would
  // change nothing.
  bool wanted = false;
  for (u64 s : r->Source) wanted |= s != 0;
  if (wanted) {
    Matching m{r, bank};
    const ToVy items = Items(bank);
    JiWx__Walk(ctx, &items, ART_INSTANCE_TYPE, Match, &m);
  }
  auto* s = (ContainerState*)JiWx__Row(ctx, YXTO_C3, 1, HRI3_MARKERS, 3, 0, sizeof(ContainerState), 1);
  if (!s) return;
  s->TileLevel = 0;
  memset(s->ViewArea, 0, sizeof s->ViewArea);
  memcpy(&s->View, &view_pair, 8);
  u8* refs = (u8*)s + CONTAINER_STATE_REFS_OFFSET;
  for (u32 k = 0; k < CONTAINER_STATE_REFS; ++k) {
    u64 now;
    memcpy(&now, refs + 8 * k, 8);
    if (SuTe_Collection(r->Source[k]) == bank)
      now = r->Source[k];
    else if (SuTe_Collection(now) == bank)
      now = 0;
    memcpy(refs + 8 * k, &now, 8);
  }
  JiWx__Close(ctx, YXTO_C3, 1);
}

// ---- Write-back ------------------------------------------------------------------------

void WriteBack(HriKx_v* ctx, JzSpy__Ti_t* element, void*) {
  const ArtInstance* a = (const ArtInstance*)element->Data;
  if (!a || !SuTe_Is(a->Source)) return;
  u8* t = JiWx__Row(ctx, YXTO_C3, 1, SuTe_Collection(a->Source), 3, SuTe_Index(a->Source), ART_INSTANCE_KEPT_BYTES, 1);
  if (!t) return;
  memcpy(t + offsetof(ArtInstance, Box16), a->Box16, offsetof(ArtInstance, State) - offsetof(ArtInstance, Box16));
  const u32 state = a->State & ~ART_STATE_WRITEBACK_CLEAR;
  memcpy(t + offsetof(ArtInstance, State), &state, 4);
  memcpy(t + offsetof(ArtInstance, Kept62), a->Kept62, sizeof a->Kept62);
  memcpy(t + offsetof(ArtInstance, Word66), &a->Word66, 2);
  JiWx__Close(ctx, YXTO_C3, 1);
}

// ---- The copy ----------------------------------------------------------------------------

struct WorkList {
  WorkEntry* E;
  u32 N;
  bool Push(const WorkEntry& e) {
    if (N >= HRI3_WORK_LIST_ENTRIES) return false;
    E[N++] = e;
    return true;
  }
};

// A box's content items, the first ones kept: when a group does not fit the
// work list, its head (the items it shows) is what is copied.
struct Content {
  u64 Ref[HRI3_WORK_LIST_ENTRIES];
  u32 Index[HRI3_WORK_LIST_ENTRIES];
  u32 Kept = 0;
  u32 Seen = 0;
};

void Collect(HriKx_v*, JzSpy__Ti_t* element, void* user) {
  Content* c = (Content*)user;
  const u64 ref = Hrx0_Ta__ElementRefMake(element->Reference.TxVx, element->Reference.Ti);
  const u32 index = c->Seen++;
  if (!SuTe_Is(ref) || c->Kept == HRI3_WORK_LIST_ENTRIES) return;
  c->Ref[c->Kept] = ref;
  c->Index[c->Kept++] = index;
}

struct Box {
  u64 Content = 0;
  u8 Mask = 0;
  u32 Shown = 0;
};

// Steps a-c for one entry: fills the buffer, answers false for a template
// that cannot be read.
bool Fill(HriKx_v* ctx, const WorkEntry& e, ArtInstance* buf, u64* style, u64 default_style, Box* box) {
  const u8* t = JiWx__Row(ctx, YXTO_D3, 0, SuTe_Collection(e.Source), 3, SuTe_Index(e.Source), ART_INSTANCE_KEPT_BYTES, 0);
  if (!t) return false;
  memset(buf, 0, sizeof *buf);
  memcpy(buf, t, ART_INSTANCE_KEPT_BYTES);
  JiWx__Close(ctx, YXTO_D3, 0);
  memset(buf->Kept62, 0, sizeof buf->Kept62);
  buf->Word66 = 0;
  u32 state = buf->State & ~(ART_STATE_SHOWN | ART_STATE_HIDDEN);
  if (e.Shown) state |= buf->State & ART_STATE_SHOWN;
  if ((e.Mask & buf->Mask) == 0) state |= ART_STATE_HIDDEN;
  buf->State = state;
  buf->Source = e.Source;
  if (e.Top) *style = default_style;
  if (!SuTe_Is(buf->Shows) || (buf->State & ART_STATE_COLLAPSED)) return true;

  const u32 c = SuTe_Collection(buf->Shows);
  bool lookup = true;
  if (JxKo__Ti_t* rec = Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jx__Jx, c, 3)) {
    const bool is_box = rec->ItemType == BYBZ_TYPE;
    buf->State = is_box ? buf->State | ART_STATE_BOX : buf->State & ~ART_STATE_BOX;
    const u8* b = is_box && rec->JxKz_KuTi.ElementSize >= sizeof(ByBz)
                      ? (const u8*)KuTi__TiYy__Frz_p(ctx, &rec->JxKz_KuTi, c, Tx_TiJy__JxKz_k, SuTe_Index(buf->Shows), 0)
                      : nullptr;
    if (b) {
      const ByBz* x = (const ByBz*)b;
      box->Content = x->ContentGroup;
      box->Mask = x->ShowMask;
      const f32 shown = ceilf(x->ItemsShown);
      box->Shown = shown > 0.0f ? (shown < 4294967040.0f ? (u32)shown : 0xFFFFFFFFu) : 0;
      if (x->StyleRef >> 32) *style = x->StyleRef;
      lookup = (x->Flags & kNoLookupStyle) == 0;
    }
    Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  }
  buf->Style = *style;
  if (lookup) {
    const u64 v = hri3_ne::ElementWord(ctx, YXTO_D3, *style, kStyleValueAt);
    memcpy(buf->Padding, &v, 8);
  }
  return true;
}

// Pushes the box's content, last item first, so the first item is taken
// next; only as many of the first items as the list has room for.
void Expand(HriKx_v* ctx, const Box& box, u64 parent, WorkList* list) {
  Content c;
  const ToVy group{SuTe_Index(box.Content), SuTe_Collection(box.Content), {441, 6}};
  JiWx__Walk(ctx, &group, HRI3_BANK_ITEM_TYPE, Collect, &c);
  if (ctx->Status != 0) return;
  const u32 room = HRI3_WORK_LIST_ENTRIES - list->N;
  for (u32 k = c.Kept < room ? c.Kept : room; k-- > 0;)
    list->Push({c.Ref[k], parent, box.Mask, 0, (u8)(c.Index[k] < box.Shown), {}});
}

// Anchors and links of every instance through the map; boxes recount.
void FixUp(HriKx_v* ctx, JzSpy__Ti_t* element, void* user) {
  const Hrx3_Gu__VxTu* map = (const Hrx3_Gu__VxTu*)user;
  const u32 bank = element->Reference.TxVx, index = element->Reference.Ti;
  u64 source = 0;
  u32 state = 0;
  if (auto* a = (ArtInstance*)JiWx__Row(ctx, YXTO_C3, 1, bank, 3, index, sizeof(ArtInstance), 1)) {
    source = a->Source;
    state = a->State;
    for (u32 k = 0; k < 4; ++k) {
      u32 to = ART_NO_ANCHOR;
      if (a->Anchors[k] != ART_NO_ANCHOR) {
        const u64 r = Hrx3_Gu__VxTu__Fy_Frz8_du(nullptr, map, Hrx0_Ta__ElementRefMake(SuTe_Collection(source), a->Anchors[k]));
        if (r != ~0ull) to = SuTe_Index(r);
      }
      a->BankAnchors[k] = to;
    }
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  u64 out;
  Hrx0_Ta__TiGwe__YyChyNu(ctx, map, source, &out, nullptr);
  if ((state & ART_STATE_BOX) && !(state & ART_STATE_COLLAPSED)) {
    const u32 group[4] = {index, bank, ART_INSTANCE_TYPE, Tx_TiJy__JxKz_k};
    Hrx0_Ta__SuTe__ByBz__MeFuChyGrx(ctx, group);
  }
}

enum class Copied { All, Overflow, Failed };

Copied Copy(HriKx_v* ctx, u32 bank, WorkList* list, Hrx3_Gu__VxTu* map, u64 default_style) {
  ToVy items = Items(bank);
  u16 cursor_slot = 0;
  if (!CursorOn(ctx, &items, &cursor_slot, HRX0_TA_OP_CURSOR)) return Copied::Failed;
  MakeCurrent(ctx, cursor_slot);
  Run(ctx, Hrx5_Ji__VerbId{HRX0_TA_ROW, HRX0_TA_COL_CLEAR});
  if (ctx->Status != 0) return Copied::Failed;
  const RowValue value = PushRowValue(ctx, ART_INSTANCE_TYPE, sizeof(ArtInstance));
  if (!value.Slot || value.Size < sizeof(ArtInstance)) return Copied::Failed;
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 row_base = NextFree(ctx);
  u64 style = default_style;
  Copied result = Copied::All;
  while (list->N && result == Copied::All) {
    const WorkEntry e = list->E[--list->N];
    ArtInstance* buf = (ArtInstance*)Slot(ctx, value.Slot)->Data;
    Box box;
    if (!buf || !Fill(ctx, e, buf, &style, default_style, &box)) continue;
    Hrx0_Ta__Cursor* cursor = (Hrx0_Ta__Cursor*)Slot(ctx, cursor_slot)->Data;
    const JxKo__Ti_t* rec = Hrx2_Tz__Jx_p(TxVx_Package(bank), TxVx_Index(bank));
    cursor->ElementSlot = value.Slot;
    cursor->Current = rec && rec->JxKz_KuTi.Fo ? rec->JxKz_KuTi.Fo - 1 : 0;
    MakeCurrent(ctx, cursor_slot);
    Run(ctx, HRX0_TA_OP_ADD);
    if (ctx->Status != 0) {
      result = Copied::Failed;
      break;
    }
    cursor = (Hrx0_Ta__Cursor*)Slot(ctx, cursor_slot)->Data;
    const u64 made = Hrx0_Ta__ElementRefMake(bank, cursor->Current);
    Hrx3_Gu__VxTu__Cha_Frz8__Du(nullptr, map, e.Source, made);
    if (cursor->Current >= HRI3_ART_BANK_MOST) {
      result = Copied::Overflow;
      break;
    }
    u64 out;
    const u64 parent = e.Parent;
    Hrx0_Ta__TiGwe__YyChyNu(ctx, map, e.Source, &out, &parent);
    if (box.Content >> 32) Expand(ctx, box, made, list);
    MakeCurrent(ctx, row_base - 1u);
    Run(ctx, HRX0_TA_OP_UNWIND);
    if (ctx->Status != 0) result = Copied::Failed;
  }
  hri3_ne::CloseTopic(ctx, row_base);
  return result;
}

// The seeds, pushed so that the view templates' element 0 is taken first and
// the channel's first source next; answers the view pair.
u64 Seed(HriKx_v* ctx, u64 channel, WorkList* list) {
  const u64 views = Hrx0_Ta__ElementRefMake(HRI3_VIEW_TEMPLATES, 0);
  if (!SuTe_Is(channel)) return 0;
  const u8* c = JiWx__Row(ctx, YXTO_D3, 0, SuTe_Collection(channel), 3, SuTe_Index(channel), kSourcesAt + 32, 0);
  if (!c) return 0;
  u64 sources[4];
  memcpy(sources, c + kSourcesAt, sizeof sources);
  JiWx__Close(ctx, YXTO_D3, 0);
  for (u32 k = 4; k-- > 0;)
    if (sources[k] >> 32) list->Push({sources[k], views, 0xFF, 1, 1, {}});
  list->Push({views, 0, 0xFF, 1, 1, {}});
  const i32 mode_word = (i32)(SuTe_Index(sources[3]) - HRI3_VIEW_TEMPLATE_BASE);
  return (u64)(u32)CONTAINER_VIEW_CODE << 32 | (u32)mode_word;
}

}  // namespace

void Hri3_Ne__HriKu__SuTe__SuKa__FuYy(HriKx_v* ctx, i32, u32 bank) {
  const ToVy items = Items(bank);
  JiWx__Walk(ctx, &items, ART_INSTANCE_TYPE, WriteBack, nullptr);
}

void Hri3_Ne__HriKu_DrzSuTe__Yy(HriKx_v* ctx, i32, u32 bank, const u64* view_pair) {
  Remembered r;
  Remember(ctx, bank, &r);
  Remap(ctx, bank, &r, view_pair ? *view_pair : 0);
}

f64 Hri3_Ne__HriKu__SuKaFu_ChySuTe(HriKx_v* ctx, i32 tag, u32 bank, u64 channel, u16) {
  auto clock = [] { return SyKi_l.MoDz ? SyKi_l.MoDz->SinceStart() : 0.0; };
  // A screen without an art bank yet has no copy to rebuild: walking
  // collection 0 would fail the refresh, and with it the walk over the other
  // screens that asked for it.
  if (__atomic_load_n(&SyKi_l.ExitLevel, __ATOMIC_ACQUIRE) > 9 || !ctx->TopicFrame || bank == 0) return clock();
  const u16 saved = ctx->TopicFrame->CurrentSlot;
  Run(ctx, HRX0_TA_OP_OPEN);
  const u16 work = NextFree(ctx);
  Hri3_Ne__HriKu__SuTe__SuKa__FuYy(ctx, tag, bank);
  Remembered remembered;
  Remember(ctx, bank, &remembered);
  Hrx3_Gu__VxTu* map = ctx->Status == 0 ? Hrx3_Gu__VxTu__Ya(ctx, HRI3_ART_BANK_MOST, 6) : nullptr;
  WorkEntry* entries = map ? (WorkEntry*)Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(ctx, kWorkListBytes) : nullptr;
  bool failed = ctx->Status != 0;
  if (entries) {
    WorkList list{entries, 0};
    const u64 view_pair = Seed(ctx, channel, &list);
    const u64 style = DefaultStyle(ctx);
    const Copied copied = Copy(ctx, bank, &list, map, style);
    failed = copied == Copied::Failed;
    if (copied == Copied::All) {
      const ToVy items = Items(bank);
      JiWx__Walk(ctx, &items, ART_INSTANCE_TYPE, FixUp, map);
      failed = ctx->Status != 0;
    }
    Hri1_Sz__JzKo_v__WzSx_Chi(ctx, entries, kWorkListBytes);
    Hrx3_Gu__VxTu__Yi(ctx, map);
    if (!failed) {
      hri3_ne::CloseTopic(ctx, work);
      ctx->TopicFrame->CurrentSlot = saved;
      Remap(ctx, bank, &remembered, view_pair);
      return clock();
    }
  } else if (map) {
    Hrx3_Gu__VxTu__Yi(ctx, map);
  }
  // A failed cursor operation leaves its status and the bank as far as it
  // got; the work's topic is closed all the same.
  hri3_ne::CloseTopic(ctx, work);
  if (!failed) ctx->TopicFrame->CurrentSlot = saved;
  return clock();
}
