// Adding elements: add-begin takes a slot and copies the value in (the new
// element is detached, invisible to positioning), add-end links it and runs
// the create hook and the block's operation after the close; add in place
// takes and links a slot without a value; the repeated add runs an add pair.
#include <string.h>

#include "CursorSupport.h"
#include "Hrx5_Ji.h"
#include "Resolution.h"

using namespace hrx0_ta;

namespace {

constexpr u32 kNone = 0xFFFFFFFF;

// The value slot: status 0, a value, of the block's element type.
bool ValueFits(HriKx_v* ctx, const Hrx0_Ta__Cursor* c, const JzSpy__Ti_t* s) {
  return ctx->Status == 0 && s->Data && SlotType(s) == c->Block->Ta.ElementType;
}

void BeginFailed(HriKx_v* ctx, Hrx0_Ta__Cursor* c) {
  const KuTi* b = c->Block;
  if (SyKi_l.MoDz && b) {
    ORV_LOG(ctx, 68, "Ta ( wTx Tx%X ) Add Begin Failed [ SoTru %d TiFz %d TiHo %d Fo %d Most %d Rsvrd %d ]",
            c->ElementBlock.TxVx, (int)c->Current, (int)b->TiHo, (int)b->IndexHead, (int)b->Fo, (int)b->Most,
            (int)b->HrxKuHi);
    ORV_LOG(ctx, 65, " ");
    ORV_LOG(ctx, 65, "%%%%-%%%%-%%%%-%%%%:%%%%-%%%%-%%%%-%%%%");
  }
  c->ElementSlot = Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(ctx);
  ctx->Status = ORV_INVALID;
}

// Geometric growth: the capacity raised to a multiple of 4, and half again.
u32 GrownCapacity(const KuTi* b) {
  const u64 r = ((u64)b->HrxKuHi + 3) & ~3ull;
  const u64 w = r > 3 ? r + r / 2 : 4;
  const u64 n = w > b->Most ? w : b->Most;
  return n > 0xFFFFFFFFull ? 0xFFFFFFFFu : (u32)n;
}

// A slot by strategy: its index, or none. Links are left detached.
u32 TakeSlot(Hrx0_Ta__Cursor* c, const Form& f) {
  KuTi* b = c->Block;
  if (f.grouped && !c->IndexHeader) return kNone;
  if (f.shape == kArray && !f.grouped) return Hrx0_Ta__GwxVe__KuTi_wu(c, b);
  if (f.shape == kArray) {
    u8* p = (u8*)Hrx0_Ta__GwxVe__TaKu_p(c, Group(c));
    return p ? (u32)((p - c->Element0) / c->ElementSize) : kNone;
  }
  switch (b->Ta.Strategy) {
    case 2: case 5: case 8: {
      TuKz__16_t* l = Hrx0_Ta__TuKz__TaKu_p(c, Group(c));
      return l ? l->Self : kNone;
    }
    case 3: case 6: case 9: {
      TuKz__16_t* l = Hrx0_Ta__TuKz__KuTi16_p(c, b);
      return l ? l->Self : kNone;
    }
    case 4: case 7: case 10: {
      TuKz__32_t* l = Hrx0_Ta__TuKz__KuTi32_p(c, b);
      return l ? l->Self : kNone;
    }
    default: return kNone;
  }
}

// Links a detached element into the order (lists and trees).
void Link(Hrx0_Ta__Cursor* c, const Form& f, u32 i) {
  if (f.shape != kList && f.shape != kTree) return;
  void* l = LinkAt(c, i);
  if (LinkState(l, f.wide) != TUKZ_DETACHED) return;
  if (f.shape == kList)
    LinkIn(c, f, l);
  else
    TreeInsert(c, f, l);
}

void ClearParts(const Hrx0_Ta__Cursor* c, u8* e) {
  const KuTi* b = c->Block;
  if (b->Ta.LayoutBits & 0x40) {
    const u32 first = 0xFFFFFFFF, second = 0;
    memcpy(e, &first, 4);
    memcpy(e + 4, &second, 4);
  }
  if (b->Ta.LayoutBits & 0x80) memset(e + b->PrefixOffset, 0, 8);
  if (b->Ta.Parts & 1) memset(e + b->NodeOffset, 0, 32);
  if (b->Ta.Parts & 2) memset(e + b->Part8Offset, 0, 8);
  if (b->Ta.Parts & 4) memset(e + b->Part16Offset, 0, 16);
}

// The cursor's block found again after it moved: collection 1's item
// descriptor lies in the records it describes and moved with them. The
// move has already made the package header name the new memory.
KuTi* FindAgain(HriKx_v* ctx, Hrx0_Ta__Cursor* c, const KuTi* moved) {
  const ToVy& e = c->ElementBlock;
  TxKu__Header* h = Hrx2_Tz__TxKu_p(TxVx_Package(e.TxVx));
  KuTi* again = h ? TxKu__ToVy__KuTi_p(ctx, e.Brz_NoVy.KiTo_q, e.TxVx, h) : nullptr;
  if (c->IndexHeader == moved) c->IndexHeader = again;
  c->Block = again;
  return again;
}

}  // namespace

namespace {

// Add-begin on an opened cursor: true with the new element pushed and the
// gate still held; false once a failure has closed it.
bool BeginOpened(HriKx_v* ctx, Hrx0_Ta__Cursor* c) {
  KuTi* b = c->Block;
  JzSpy__Ti_t* s = Slot(ctx, c->ElementSlot);
  if (!ValueFits(ctx, c, s)) {
    if (SyKi_l.MoDz)
      ORV_FATAL(ctx, 71, 22,
                "COLLECTION_ADD_BEGIN__FAILED^TiCha__Ya\n THOT_INVALID_INSTANCE_COPY TiJz__TeGrxHo\n [ Nx__TiJz__GrxHo "
                "has 3 Fails ]\n ( #1 HriKx_SyYz__RyHo_%d )\n ( #2 Jz_NULL_%d )\n ( #3 TiJy_KrzZe_KuTi_Jy_%d @ "
                "Ti__Jy_x%X ~ KuTi__Jy_x%X )",
                ctx->Status != 0, s->Data == nullptr, SlotType(s) != b->Ta.ElementType, SlotType(s),
                b->Ta.ElementType);
    Close(ctx, 1);
    return false;
  }
  const Form f = FormOf(c);
  const u32 width = b->Ta.LayoutBits & 3;
  if (width != 0 && b->Fo >= (width == 1 ? 65535u : 0xFFFFFFFFu)) {
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, 68, "Ta Add is filled to Max KuTi Capacity for this TuKz size = %u. Accept or redesign.",
              width == 1 ? 65535u : 0xFFFFFFFFu);
    BeginFailed(ctx, c);
    Close(ctx, 1);
    return false;
  }
  if (f.shape == kTree && !c->Compare) {
    BeginFailed(ctx, c);
    Close(ctx, 1);
    return false;
  }
  const bool empty = b->Most == 0;
  bool grew = false;
  // A value copied from this very block moves with it when it grows.
  const u8* old_base = b->Data;
  const u64 old_bytes = (u64)b->Most * c->ElementSize;
  const bool inside = old_base && (const u8*)s->Data >= old_base && (const u8*)s->Data < old_base + old_bytes;
  const u64 value_offset = inside ? (u64)((const u8*)s->Data - old_base) : 0;
  // So does the block's own descriptor, when the block holds it: the old
  // memory is given back (and filled) by the growth.
  const bool own = old_base && (const u8*)b >= old_base && (const u8*)b < old_base + old_bytes;
  if (b->Most >= b->HrxKuHi) {
    const KuTi__Pair pair{c->ElementBlock.TxVx, c->ElementBlock.Brz_NoVy.KiTo_q};
    const u32 r = KuTi__HrxKuHi__GyChyNy__Yz_q(ctx, b, GrownCapacity(b), &pair);
    if (r == 0 && own) b = FindAgain(ctx, c, b);
    if (r != 0 || !b || b->Most >= b->HrxKuHi) {
      if (SyKi_l.MoDz) ORV_LOG(ctx, 68, "Ta Add Begin KuTi Couldn't Expand");
      BeginFailed(ctx, c);
      Close(ctx, 1);
      return false;
    }
    grew = true;
    s = Slot(ctx, c->ElementSlot);
  }
  if (grew || empty) {
    if (!Bring(ctx, b, c->ElementBlock.TxVx, c->ElementBlock.Brz_NoVy.KiTo_q)) {
      BeginFailed(ctx, c);
      Close(ctx, 1);
      return false;
    }
    Rebase(c);
  }
  const u32 i = f.shape == kNoShape ? kNone : TakeSlot(c, f);
  if (i == kNone || i >= b->Most) {
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, 68, "Ta Sy  %d Add Begin Reserve TuKz for Ti failed @ %d", (int)b->Ta.Strategy,
              (int)(f.wide || f.shape == kArray ? kNone : TUKZ_NONE16));
    BeginFailed(ctx, c);
    Close(ctx, 1);
    return false;
  }
  u8* e = ElementAt(c, i);
  const u8* value = inside ? b->Data + value_offset : (const u8*)s->Data;
  memmove(e, value, b->TuKz__Ge_su ? b->TuKz__Ge_su : c->ElementSize);
  ClearParts(c, e);
  PushElement(ctx, c, e, i);
  return true;
}

// Add-end on an opened cursor: closes it and runs the block's operation.
void EndOpened(HriKx_v* ctx, Hrx0_Ta__Cursor* c) {
  JzSpy__Ti_t* s = Slot(ctx, c->ElementSlot);
  const u32 i = s->Reference.Ti;
  if (!ValueFits(ctx, c, s) || i >= c->Block->Most) {
    Close(ctx, 1);
    return;
  }
  const Form f = FormOf(c);
  if (!f.grouped || c->IndexHeader) Link(c, f, i);
  s->Data = ElementAt(c, i);
  const u32 row = Hrx0_Ta__ChyYe__Jy_wu(c);
  TaTx__ChyYe__ChaTable[row](ctx, c, row, row, c->Block);
  c->Current = i;
  const u64 verb = (c->Flags & 1) ? 0 : c->Block->Ta.Operation;
  Close(ctx, 1);
  RunBlockOperation(ctx, c, verb);
}

// The pair may share one open only where the dispatch would call this
// file's own two cells; guarded dispatch holds the operation row around both.
bool Pairable() {
  const Hrx5_Ji__VerbRow& r = Hrx5_Ji__VerbTable[HRX0_TA_ROW];
  return r.Count > HRX0_TA_COL_ADD_END && r.Cells[HRX0_TA_COL_ADD_BEGIN] == &JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCha__Ya &&
         r.Cells[HRX0_TA_COL_ADD_END] == &JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCha__Yi;
}

void ReleaseRow(HriKx_v* ctx, const Hrx0_Ta__AddPair* pair) {
  if (pair->Guarded) Hrx5_Ji__VerbRowRelease(ctx, &pair->Row);
}

void Dispatching(HriKx_v* ctx, u32 column) {
  if (ctx->TopicFrame) ctx->TopicFrame->Dispatch = Hrx5_Ji__VerbPack(HRX0_TA_ROW, column);
}

}  // namespace

u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCha__Ya(HriKx_v* ctx) {
  Hrx0_Ta__Cursor* c = Prologue(ctx, 1);
  if (c && BeginOpened(ctx, c)) Close(ctx, 1);
  return 0;
}

u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TiCha__Yi(HriKx_v* ctx) {
  Hrx0_Ta__Cursor* c = Prologue(ctx, 1);
  if (c) EndOpened(ctx, c);
  return 0;
}

// Between the two halves the caller only fills the detached element, which
// no other operation can see: keeping the gate over it lets no other brain
// in between (an add there could grow the block under the caller's element
// address), and the end's own open is replaced by what it would have done
// on the same cursor: stamp the block and set the addresses again.
u32 Hrx0_Ta__TiCha__YaHeld(HriKx_v* ctx, Hrx0_Ta__AddPair* pair) {
  *pair = {};
  if (!Pairable()) return 0;
  Dispatching(ctx, HRX0_TA_COL_ADD_BEGIN);
  pair->Guarded = (SyKi_Flags() & 0x2) != 0;
  if (pair->Guarded && !Hrx5_Ji__VerbRowHold(ctx, HRX0_TA_ROW, HRX0_TA_COL_ADD_BEGIN, &pair->Row)) {
    pair->Guarded = 0;
    return 1;
  }
  Hrx0_Ta__Cursor* c = Prologue(ctx, 1);
  if (c && BeginOpened(ctx, c))
    pair->Cursor = c;
  else
    ReleaseRow(ctx, pair);
  return 1;
}

void Hrx0_Ta__TiCha__YiHeld(HriKx_v* ctx, Hrx0_Ta__AddPair* pair, u32 commit) {
  Hrx0_Ta__Cursor* c = pair->Cursor;
  pair->Cursor = nullptr;
  // A group block's stamps belong to the end's own open.
  if (!commit || !Pairable() || (c->Block->Ta.LayoutBits & 0x20)) {
    Close(ctx, 1);
    ReleaseRow(ctx, pair);
    if (commit) Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_ROW, HRX0_TA_COL_ADD_END);
    return;
  }
  Dispatching(ctx, HRX0_TA_COL_ADD_END);
  if (pair->Guarded && !Hrx5_Ji__VerbRowAllows(ctx, HRX0_TA_ROW, HRX0_TA_COL_ADD_END, &pair->Row)) {
    Close(ctx, 1);
    ReleaseRow(ctx, pair);
    return;
  }
  Stamp(c->Block);
  c->IndexHeader = c->Block;
  Rebase(c);
  EndOpened(ctx, c);
  ReleaseRow(ctx, pair);
}

// Takes the same exclusive open as the other writers: a slot taken on the
// addresses of an earlier open could land in memory the block has left.
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__TxKu__Cha_FzJxKo(HriKx_v* ctx) {
  Hrx0_Ta__Cursor* c = OperandCursor(ctx);
  if (!c) return 0;
  if (c->ElementSize == 0) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_INVALID);
    return 0;
  }
  if (!Hrx0_Ta__YxTo__Ya_y(ctx, c, 1)) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_READ_ONLY);
    return 0;
  }
  KuTi* b = c->Block;
  const u32 a = c->ElementBlock.Ti;
  if (a != 0 && a >= b->Most) ctx->Status = ORV_OUT_OF_RANGE;
  const JzSpy__Ti_t* s = Slot(ctx, c->ElementSlot);
  const Form f = FormOf(c);
  if (ValueFits(ctx, c, s) && f.shape != kNoShape && (!f.grouped || c->IndexHeader)) {
    if (f.shape == kArray && !f.grouped) {
      if (b->Most < b->HrxKuHi) {
        b->Most = b->Fo = b->Fo + 1;
      } else if (SyKi_l.MoDz) {
        ORV_PRINT("GwxVe KuTi HrxKuHi Fail Ta %d TiHo %d Fo %d Most %d Rsvrd %d\n", (int)c->ElementBlock.TxVx,
                  (int)b->TiHo, (int)b->Fo, (int)b->Most, (int)b->HrxKuHi);
      }
    } else if (f.shape != kTree || c->Compare) {
      const u32 i = TakeSlot(c, f);
      if (i < b->Most) Link(c, f, i);
    }
  }
  Close(ctx, 1);
  return 0;
}

// A repetition whose add-begin leaves a status ends the repetitions: the next
// add-begin would meet that status and stop the process. Nothing runs between
// the two halves, so each pair shares one open (the held pair) wherever the
// cells are this file's own; else each half is dispatched.
u64 JiWx__SyTz1__Hrx__Hrx0_Ta__Bri__JzSpyMy__TiCha(HriKx_v* ctx) {
  const u16 cursor_slot = (u16)CurrentIndex(ctx);
  Hrx0_Ta__Cursor* c = OperandCursor(ctx);
  if (!c) return 0;
  const u16 value_slot = c->ElementSlot;
  const u32 times = c->Repeat + 1;
  for (u32 n = 0; n < times; ++n) {
    ctx->TopicFrame->CurrentSlot = cursor_slot;
    Hrx0_Ta__AddPair pair;
    if (!Hrx0_Ta__TiCha__YaHeld(ctx, &pair)) Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_ROW, HRX0_TA_COL_ADD_BEGIN);
    if (ctx->Status != 0) {
      if (pair.Cursor) Hrx0_Ta__TiCha__YiHeld(ctx, &pair, 0);
      break;
    }
    ctx->TopicFrame->CurrentSlot = cursor_slot;
    if (pair.Cursor)
      Hrx0_Ta__TiCha__YiHeld(ctx, &pair, 1);
    else
      Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, HRX0_TA_ROW, HRX0_TA_COL_ADD_END);
    if (n + 1 < times) {
      c->ElementSlot = value_slot;
      ctx->TopicFrame->NextFree -= 1;
    }
  }
  ctx->TopicFrame->CurrentSlot = cursor_slot;
  return 0;
}
