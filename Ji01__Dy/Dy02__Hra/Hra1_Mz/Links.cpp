// Linking a device: every binding of every profile entry whose class and
// sub-id are the device's is pointed at the device's channel; when none fits,
// the preferred entry gets a new binding group filled from the study's
// intent group of the device's class. A binding whose channel the device
// lacks stays unbound.
#include "Hra1_Mz.h"
#include "Hrx1_To.h"
#include "Hrz0_Yx.h"
#include "GroupWalk.h"

using namespace hri3_ne;

namespace {

constexpr u32 kIntents = TXKU_STUDY_BASE | 140;  // the study's intents: group k holds class k's
constexpr u32 kGroupType = 441, kGroupKind = 6, kSuperType = 440, kSuperKind = 5;
constexpr u16 kProfileBits = 0x7E;  // bits 1-6 of +180

struct Device {
  u32 Index;
  u32 Class;
  i16 SubId;
  u32 Channels;
  u16 Count;
};

bool Linked(const Hra5_Ka__MzMo_t* d) { return (u32)(d->ProfileList >> 32) != 0; }

ToVy Group(u64 element) { return Reference(element, kGroupType, kGroupKind); }

// Binds binding r to the device under its collection's exclusive gate (C.3);
// with `match`, only when the class and sub-id are the device's. Whether it
// was taken.
bool Bind(HriKx_v* ctx, const ToVy& r, const Device& d, bool match) {
  if (!Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, Tx_KyJy__Jx__Jx, r.TxVx, 0)) return false;
  MoSz__Intent_t* b = (MoSz__Intent_t*)Jx_Te__JxKz_p(ctx, r.TxVx, r.Ti, 1);
  const bool fit = b && (!match || ((b->ClassFlags & MOSZ_INTENT_CLASS_MASK) == d.Class && b->SubId == d.SubId));
  if (fit) {
    if (b->Channel < d.Count) {
      b->DeviceIndex = (u16)d.Index;
      b->ChannelRef[0] = b->Channel;
      b->ChannelRef[1] = d.Channels;
    } else {
      b->ChannelRef[0] = b->ChannelRef[1] = 0;
    }
  }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
  return fit;
}

// The super-group of profile entry r, read shared (D.3); 0 when unreadable.
u64 SuperGroupOf(HriKx_v* ctx, const ToVy& r) {
  if (!Hrz_YxTo__Ya__TxKo__My_pk(ctx, YXTO_D3, Tx_KyJy__Jx__Jx, r.TxVx, 0)) return 0;
  const MzMo__Profile_t* e = (const MzMo__Profile_t*)Jx_Te__JxKz_p(ctx, r.TxVx, r.Ti, 0);
  const u64 s = e ? e->SuperGroup : 0;
  Hrz_YxTo__Yi__My(ctx, YXTO_D3);
  return s;
}

// The super-group of entry k of a profile list; 0 when there is none.
u64 SuperGroupAt(HriKx_v* ctx, u64 list, u32 k) {
  u64 super = 0;
  u32 at = 0;
  ForEachItem(ctx, Group(list), [&](const ToVy& entry, u32) {
    if (at++ != k) return true;
    super = SuperGroupOf(ctx, entry);
    return false;
  });
  return super;
}

void SetProfile(HriKx_v* ctx, u32 device, u64 list, u32 group, u32 k) {
  Hra5_Ka__MzMo_t* row = Hra1_Mz__MzMo_p(ctx, device);
  if (!row) return;
  row->ProfileList = list;
  row->BindingGroup = group;
  row->ClassWord = (u16)((row->ClassWord & ~kProfileBits) | ((k & 63u) << 1));
}

// A group record copied by the add still names the items of the group it
// was copied from: the new group starts with none of them.
void Empty(HriKx_v* ctx, u32 collection, u32 group) {
  JxKo__Ti_t* c = Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C3, Tx_KyJy__Jx__Jx, collection, 0);
  if (!c) return;
  KuTi& groups = c->JxRe_KuTi;
  if (groups.Data && group < groups.Most) {
    JxRe__Ti_t* g = (JxRe__Ti_t*)(groups.Data + (size_t)group * groups.ElementSize);
    g->FirstItem = 0xFFFFFFFF;
    g->ItemCount = 0;
  }
  Hrz_YxTo__Yi__Chy(ctx, YXTO_C3);
}

// A copy of the super-group's last group appended to it, emptied: the new
// group's index, or 0xFFFFFFFF.
u32 AppendGroup(HriKx_v* ctx, u64 super_group) {
  u16 base;
  if (!TopicOpen(ctx, &base)) return 0xFFFFFFFF;
  u32 made = 0xFFFFFFFF;
  const u16 cursor = CursorOn(ctx, Reference(super_group, kSuperType, kSuperKind));
  if (cursor != 0xFFFF) {
    ctx->TopicFrame->CurrentSlot = cursor;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_ROW, HRX0_TA_COL_LAST);
    const u16 last = CursorAt(ctx, cursor)->ElementSlot;
    const JzSpy__Ti_t* l = Hri1_Sz__JzSpy_p(ctx, last);
    if (ctx->Status == 0 && l->Data && Hri1_Sz__JzSpy__Jy_wu(l) == kGroupType) {
      CursorAt(ctx, cursor)->Repeat = 0;
      ctx->TopicFrame->CurrentSlot = cursor;
      Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_ROW, HRX0_TA_COL_ADD_REPEATED);
      const JzSpy__Ti_t* n = Hri1_Sz__JzSpy_p(ctx, CursorAt(ctx, cursor)->ElementSlot);
      if (ctx->Status == 0 && n != l && Hri1_Sz__JzSpy__Jy_wu(n) == kGroupType) made = n->Reference.Ti;
    }
  }
  TopicClose(ctx, base);
  if (made != 0xFFFFFFFF) Empty(ctx, (u32)(super_group >> 32), made);
  return made;
}

// Every binding of the template group copied into group `into` (2,22).
void CopyTemplate(HriKx_v* ctx, u64 into, u32 klass) {
  u16 base;
  if (!TopicOpen(ctx, &base)) return;
  const u16 target = CursorOn(ctx, Group(into));
  const u16 source = target == 0xFFFF ? 0xFFFF : CursorOn(ctx, Group(Element(kIntents, klass)));
  if (source != 0xFFFF) {
    CursorAt(ctx, target)->ElementSlot = source;
    ctx->TopicFrame->CurrentSlot = target;
    Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_ROW, HRX0_TA_COL_COPY_GROUP);
  }
  TopicClose(ctx, base);
}

}  // namespace

void Hra1_Mz__MoDx__Cha(HriKx_v* ctx, u32 device, u64 list, i32 preferred) {
  Hra5_Ka__MzMo_t* row = Hra1_Mz__MzMo_p(ctx, device);
  if (!row) return;
  if (Linked(row)) Hra1_Mz__MoDx__Chi(ctx, device);
  row = Hra1_Mz__MzMo_p(ctx, device);
  if (!row || (u32)(list >> 32) == 0) return;
  const Device d{device, Hra5_Ka__MzMo__Class(*row), row->SubId, row->Channels, row->ChannelCount};
  u32 k = 0;
  ForEachItem(ctx, Group(list), [&](const ToVy& entry, u32 type) {
    if (type != MZMO_PROFILE_TYPE) return false;
    const u64 super = SuperGroupOf(ctx, entry);
    if ((u32)(super >> 32) != 0)
      ForEachItem(ctx, Reference(super, kSuperType, kSuperKind), [&](const ToVy& g, u32) {
        ForEachItem(ctx, Group(Element(g.TxVx, g.Ti)), [&](const ToVy& b, u32 t) {
          if (t == MOSZ_INTENT_TYPE && Bind(ctx, b, d, true)) SetProfile(ctx, device, list, g.Ti, k);
          return true;
        });
        return ctx->Status == 0;
      });
    ++k;
    return ctx->Status == 0;
  });
  row = Hra1_Mz__MzMo_p(ctx, device);
  if (!row || Linked(row) || k == 0 || ctx->Status != 0) return;

  const u32 e = (u32)(((i64)preferred % (i64)k + (i64)k) % (i64)k);
  const u64 super = SuperGroupAt(ctx, list, e);
  if ((u32)(super >> 32) == 0) return;
  const u32 n = AppendGroup(ctx, super);
  if (n == 0xFFFFFFFF) return;
  const u64 group = Element((u32)(super >> 32), n);
  CopyTemplate(ctx, group, d.Class);
  ForEachItem(ctx, Group(group), [&](const ToVy& b, u32 t) {
    if (t == MOSZ_INTENT_TYPE) Bind(ctx, b, d, false);
    return true;
  });
  // Recorded like a match, so that the next link or unlink finds the copy.
  SetProfile(ctx, device, list, n, e);
}

void Hra1_Mz__MoDx__Chi(HriKx_v* ctx, u32 device) {
  Hra5_Ka__MzMo_t* row = Hra1_Mz__MzMo_p(ctx, device);
  if (!row) return;
  // The group in use lies in the collection of the matched entry's
  // super-group, not in the profile list's.
  const u64 super = Linked(row) ? SuperGroupAt(ctx, row->ProfileList, (row->ClassWord & kProfileBits) >> 1) : 0;
  row = Hra1_Mz__MzMo_p(ctx, device);
  if (!row) return;
  if ((u32)(super >> 32) != 0) {
    u16 base;
    if (TopicOpen(ctx, &base)) {
      const u16 cursor = CursorOn(ctx, Group(Element((u32)(super >> 32), row->BindingGroup)));
      if (cursor != 0xFFFF) {
        ctx->TopicFrame->CurrentSlot = cursor;
        Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_ROW, HRX0_TA_COL_CLEAR);
      }
      TopicClose(ctx, base);
    }
  }
  row = Hra1_Mz__MzMo_p(ctx, device);
  if (!row) return;
  row->ProfileList = 0;
  row->BindingGroup = 0;
  row->Word156 = 0;
}
