// The working stack: 48-byte slots addressed by arithmetic on a 16-bit index,
// pushed at the current topic frame's next free index. A failing push follows
// the error convention and answers 0; slot 0 is the mind's empty value, so a
// caller that reads the answer reads nothing harmful.
#include "Hri1_Sz.h"
#include "Hrx1_To.h"
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"

#include <string.h>

namespace {

// Indices from here up are relative: their low 12 bits count from the parent topic's next free
// slot.
constexpr u32 kRelative = 0xF000;
// Storage class 3 with type code 0: an immediate, so the empty value needs no storage outside its
// slot.
constexpr u32 kEmptyKind = 3;
constexpr u32 kCursorElementReference = 48;  // the walked block's ToVy inside a cursor

// Takes the next free index; a full stack keeps its 0xFFFF.
bool Take(HriKx_v* ctx, u16* out) {
  JzNz__Ti_t* f = ctx->TopicFrame;
  const u16 n = f->NextFree;
  // Index 0xFFFF is never handed out. After 0xFFFE the counter rests on it, and this test keeps
  // the 16-bit increment from wrapping to 0 and overwriting the empty value.
  if (n == kSlotNone) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_STACK_FULL);
    return false;
  }
  f->NextFree = (u16)(n + 1);
  *out = n;
  return true;
}

void SetReference(JzSpy__Ti_t* s, u32 index, u32 record, u32 type, u32 kind) {
  s->Reference = ToVy{index, record, {type, kind}};
}

void FillEmpty(HriKx_v* ctx, JzSpy__Ti_t* s) {
  SetReference(s, 0, 0, 0, kEmptyKind);
  // The value is the reference itself, so a reader gets a valid address even from an empty slot.
  s->Data = &s->Reference;
  ToVy__Te__JyKo_v(ctx, &s->Reference, &s->TypeRecord, nullptr);
}

void FillElement(HriKx_v* ctx, JzSpy__Ti_t* s, const Hrx0_Ta__Zz__Jy* walk, void* element, u32 element_index) {
  // A walk that has run out gives a null element; the slot then turns empty instead of keeping its
  // old address.
  if (!element || !walk) {
    FillEmpty(ctx, s);
    return;
  }
  ToVy block;
  memcpy(&block, (const u8*)walk + kCursorElementReference, sizeof block);
  // The element takes record, type and kind from the walked block and differs from it in the index
  // alone.
  SetReference(s, element_index, block.TxVx, block.Brz_NoVy.TiNy_wJy, block.Brz_NoVy.KiTo_q);
  s->Data = element;
  ToVy__Te__JyKo_v(ctx, &s->Reference, &s->TypeRecord, nullptr);
}

}  // namespace

u32 Hri1_Sz__JzSpy__Vx_wu(HriKx_v* ctx, u32 index) {
  if (index < kRelative) return index;
  // With the parent's next free index at 20, 0xF002 becomes 22. This reads the frame below the
  // current one, so a relative index needs a nested topic.
  return (index & 0x0FFF) + ctx->TopicFrame[-1].NextFree;
}

JzSpy__Ti_t* Hri1_Sz__JzSpy_p(HriKx_v* ctx, u32 index) { return Hri1_Sz__JzSpy_At(ctx, index); }

u16 Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(HriKx_v* ctx) {
  u16 n;
  if (!Take(ctx, &n)) return 0;
  FillEmpty(ctx, Hri1_Sz__JzSpy_p(ctx, n));
  return n;
}

u16 Hri1_Sz__JzSpy__ChaCho__JzSpy_w(HriKx_v* ctx, u32 index, JzSpy__Ti_t** out_slot) {
  u16 n;
  if (!Take(ctx, &n)) return 0;
  JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, n);
  // The copy is shallow: both slots hold the same Data address, so a write through one shows in
  // the other. For an inline value that address lies in the source slot's reference.
  memcpy(s, Hri1_Sz__JzSpy_p(ctx, index), sizeof *s);
  if (out_slot) *out_slot = s;
  return n;
}

u16 Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(HriKx_v* ctx, u32 unused, u32 kind, const ToVy* reference) {
  u16 n;
  if (!Take(ctx, &n)) return 0;
  JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, n);
  s->Kind = kind;
  s->Reference = *reference;
  u32 member = 0;
  // Typing comes before locating because it also fills in the member that the locating call needs.
  ToVy__Te__JyKo_v(ctx, &s->Reference, &s->TypeRecord, &member);
  s->Data = ToVy__GeVy__Frz_p(ctx, &s->Reference, member, 1);
  return n;
}

u16 Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(HriKx_v* ctx, u32 kind, const ToVy* reference, void* data) {
  u16 n;
  if (!Take(ctx, &n)) return 0;
  JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, n);
  s->Kind = kind;
  s->Reference = *reference;
  ToVy__Te__JyKo_v(ctx, &s->Reference, &s->TypeRecord, nullptr);
  // The caller already knows the address, so nothing is looked up. The slot keeps the pointer, not
  // a copy, and the data must outlive the slot.
  s->Data = data;
  return n;
}

u16 Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(HriKx_v* ctx, u32 type, void* data) {
  u16 n;
  if (!Take(ctx, &n)) return 0;
  JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, n);
  s->Kind = JZSPY_KIND_OUTSIDE;
  // The reference carries the slot's own index n, so resolving it as a working-stack reference
  // leads back to this slot's Data.
  SetReference(s, n, 0, type, 2);
  ToVy__Te__JyKo_v(ctx, &s->Reference, &s->TypeRecord, nullptr);
  s->Data = data;
  return n;
}

u16 Hri1_Sz__JzSpyCha__Ti__JzSpy_w(HriKx_v* ctx, u32 kind, const Hrx0_Ta__Zz__Jy* walk, void* element,
                                   u32 element_index) {
  u16 n;
  if (!Take(ctx, &n)) return 0;
  JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, n);
  s->Kind = kind;
  FillElement(ctx, s, walk, element, element_index);
  return n;
}

// A typed value lives inline in the slot's reference when its type says so
// (the kind word then carries the type code); else in the data area, aligned
// by the type's mask, bump-allocated in the current topic.
u16 Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(HriKx_v* ctx, u32 type, const void* source) {
  u16 n;
  if (!Take(ctx, &n)) return 0;
  JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, n);
  s->Kind = JZSPY_KIND_VALUE;
  u32 size = 0, flags = 0;
  if (Hrx1_To__JyKo__Frz(ctx, type, &size, &flags, nullptr) != ORV_OK) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0;
  }
  if (flags & 0x40) {
    // The low 17 bits of the type move up to bits 5-21, bits 22-31 stay in place, and the low bits
    // say immediate. Type 436 (0x1B4) becomes 0x3680 | 3 = 0x3683.
    SetReference(s, 0, 0, 0, (type & 0xFFC00000) | ((type << 5) & 0x3FFFE0) | 3);
    s->Data = &s->Reference;
    if (size > 12) size = 12;  // the kind word is not value room
  } else {
    SetReference(s, n, ctx->BrainNumber, type, 2);
    JzNz__Ti_t* f = ctx->TopicFrame;
    // Six flag bits hold the alignment less one, so at most 64 bytes.
    const u64 mask = (flags >> 7) & 0x3F;
    u64 used = f->DataUsed;
    // Rounds up to the next multiple: with mask 7, 13 used bytes become (13 / 8 + 1) * 8 = 16,
    // while 16 stays as it is.
    if (used & mask) used = (used / (mask + 1) + 1) * (mask + 1);
    // The sum is 64-bit and cannot wrap. A value that ends exactly at the limit still fits, and
    // DataUsed moves only after this test, so a refused value uses up no data area.
    if (used + size > kDataAreaLimit) {
      Hrx5_Ji__ErrorVerb(ctx, ORV_DATA_FULL);
      return 0;
    }
    f->DataUsed = (u32)(used + size);
    s->Data = ctx->DataArea + used;
  }
  ToVy__Te__JyKo_v(ctx, &s->Reference, &s->TypeRecord, nullptr);
  // Without a source the value is zeroed, since the data area may still hold bytes of a forgotten
  // topic.
  if (source)
    memcpy(s->Data, source, size);
  else
    memset(s->Data, 0, size);
  return n;
}

void Hri1_Sz__JzSpy__ChyJyHo(HriKx_v* ctx, u32 index) {
  // Rewrites a slot in place and takes no new index. 0xFFFF and above name no slot; relative
  // indices up to 0xFFFE pass.
  if (index > 0xFFFE) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_STACK_FULL);
    return;
  }
  FillEmpty(ctx, Hri1_Sz__JzSpy_p(ctx, index));
}

void Hri1_Sz__JzSpy__ChyTi(HriKx_v* ctx, u32 index, const Hrx0_Ta__Zz__Jy* walk, void* element,
                           u32 element_index) {
  if (index > 0xFFFE) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_STACK_FULL);
    return;
  }
  FillElement(ctx, Hri1_Sz__JzSpy_p(ctx, index), walk, element, element_index);
}

void* Hri1_Sz__JzSpy__KoVy_Yz_wq(HriKx_v* ctx, JzSpy__Ti_t* slot) {
  // Data is only a cached address; the reference is what lasts, so the address can be worked out
  // again from it.
  slot->Data = ToVy__VuVy__Frz_p(ctx, &slot->Reference, 1);
  return slot->Data;
}

void JzKo__JzSpy__FuGry__KoVy_Yz(HriKx_v* ctx, const void* base, u64 length) {
  if (!(SyKi_Flags() & 0x2)) return;
  const u8* lo = (const u8*)base;
  const u8* hi = lo + length;
  const u32 count = ctx->TopicFrame->NextFree == kSlotNone ? kSlotNone : ctx->TopicFrame->NextFree;
  // Counts from slot 0, so the slots of the parent topics are covered as well as the current
  // topic's.
  for (u32 i = 0; i < count; ++i) {
    JzSpy__Ti_t* s = ctx->Slots + i;
    const u8* d = (const u8*)s->Data;
    // The upper end is included: an address just past the block, as an empty tail would have, is
    // worked out again too. The old address is only compared, never read.
    if (d >= lo && d <= hi) Hri1_Sz__JzSpy__KoVy_Yz_wq(ctx, s);
  }
}

// Treats the current slot's value as an array of 16-bit cells. The column is not checked against
// the value's size, so the caller must keep it inside, and the value is cut to its low 16 bits.
void Hri1_Sz__JiSx__ChyToVx(HriKx_v* ctx, u32 column, u32 value) {
  JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot);
  ((u16*)s->Data)[column] = (u16)value;
}
