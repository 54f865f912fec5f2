// Copying or exchanging two values through their references, translating
// between member types where a translation exists. Invalid references stop
// the process: a copy through a corrupt reference would write anywhere.
#include "Dumps.h"
#include "Hrx5_Ji.h"
#include "Incarnations.h"
#include "Resolution.h"
#include "TypedValues.h"

using namespace hrx1_to;

namespace {

constexpr u32 kImmediateBytes = 12;
constexpr u32 kReferenceBytes = 16;

struct Side {
  const ToVy* Reference;
  ToVy Expanded;
  JyNo__Ti_t* Descriptor = nullptr;
  u32 Offset = 0;
  u32 Type = 0;
};

constexpr const char* kCorruptSource = "Corrupt Jy detected^Si__ToVy_vk:  Examine Immediately!";
constexpr const char* kCorruptDestination = "Corrupt Jy detected^Se__ToVy_vk:  Examine Immediately!";

bool Invalid(HriKx_v* ctx, const ToVy* r, const char* text) {
  Sma__ToVy__VzVx(ctx, 76, r, nullptr);
  if (SyKi_l.MoDz) ORV_FATAL(ctx, 79, 22, "%s", text);
  return false;
}

bool Valid(HriKx_v* ctx, const ToVy* r, const char* text) {
  return ToVy__VzGri_y(ctx, r) || Invalid(ctx, r, text);
}

void Describe(HriKx_v* ctx, Side* s) {
  ToVy__Te__JyKo_v(ctx, s->Reference, &s->Descriptor, &s->Offset);
  s->Type = ToVy__JyNo__Fx__Jy(ctx, s->Reference);
}

// The member's address; an immediate's value must stay in its first 12 bytes.
u8* Address(HriKx_v* ctx, const Side& s, u32 size, u32 touch) {
  if (KiTo_TiJy(s.Reference->Brz_NoVy.KiTo_q) == Tx_TiJy__JzGre_k)
    return (u64)s.Offset + size <= kImmediateBytes ? (u8*)s.Reference + s.Offset : nullptr;
  return (u8*)TxKu__ToVy__ResolveAtOffset(ctx, s.Reference, s.Offset, touch);
}

void Untranslated(HriKx_v* ctx, const char* text, const ToVy* destination, const ToVy* source) {
  if (!SyKi_l.MoDz) return;
  ORV_LOG(ctx, 76, "%s", text);
  Sma__ToVy__Te(ctx, 75, nullptr, destination, nullptr);
  Sma__ToVy__Te(ctx, 75, nullptr, source, nullptr);
}

// Decoded enumeration values, exchanged or copied (clamped to the mask).
void Enumerations(const Side& dst, u8* d, const Side& src, u8* s, u32 swap) {
  const u32 a = JyNo__Vi__My_wq(src.Descriptor, s);
  if (swap) {
    const u32 b = JyNo__Vi__My_wq(dst.Descriptor, d);
    JyNo__Vi__I_Chy(nullptr, src.Descriptor, s, (i32)b, 0);
  }
  JyNo__Vi__I_Chy(nullptr, dst.Descriptor, d, (i32)a, 0);
}

u64 Notify(HriKx_v* ctx, const ToVy* r, const JyNo__Ti_t* d) {
  const u64 verb = Watcher(d);
  if (!(verb >> 32) || !ctx) return 0;
  if (ctx->Mind) memset((u8*)ctx->Mind + kMindValueArea, 0, kValueAreaBytes);
  const u16 n = Hri1_Sz__JzSpyCha__ToVy_JzSpy_w(ctx, 0, JZSPY_KIND_REFERENCE, r);
  if (ctx->TopicFrame) ctx->TopicFrame->CurrentSlot = n;
  return Hrx5_Ji__JiWxTra__TxTi__Gru(ctx, (u32)(verb >> 32), (u32)verb);
}

// Both sides validated, described and (where the copy writes bytes) their
// members' addresses: false where the copy stops.
struct Sides {
  Side Src, Dst;
  u32 Bytes = 0, DestinationClass = 0, SourceClass = 0;
  u8* D = nullptr;
  u8* S = nullptr;
};
bool Steps(HriKx_v* ctx, Sides* p, u32 swap) {
  Side &src = p->Src, &dst = p->Dst;
  if (!Valid(ctx, src.Reference, kCorruptSource)) return false;
  if (!Valid(ctx, dst.Reference, kCorruptDestination)) return false;
  Describe(ctx, &src);
  Describe(ctx, &dst);
  if (!src.Descriptor || !dst.Descriptor) return false;
  const JyNo__Ti_t* dd = dst.Descriptor;
  const u32 n = p->Bytes = JyNo__My_ByGru__Frz_wu(ctx, dd);
  const u32 dclass = p->DestinationClass = JyNo__Class(dd->Bits);
  p->SourceClass = JyNo__Class(src.Descriptor->Bits);
  p->D = Address(ctx, dst, dclass == JYNO_ENUMERATION ? 0 : n, 1);
  if (!p->D) return false;
  p->S = nullptr;
  if (src.Type == dst.Type || dclass == JYNO_ENUMERATION) {
    p->S = Address(ctx, src, dclass == JYNO_ENUMERATION ? 0 : n, swap ? 1 : 0);
    if (!p->S) return false;
  }
  return true;
}

}  // namespace

// The steps meet one incarnation of each side's packages (Incarnations.h):
// when a package changed under them they answer as for the side's package
// closed, an invalid reference (but are taken once more when the change was
// an open they made themselves).
u64 ToVy__Tu_ChyVu(HriKx_v* ctx, const ToVy* destination, const ToVy* source, u32 swap) {
  Sides p;
  Side &src = p.Src, &dst = p.Dst;
  src.Reference = Hrx2_Tz__Yy__ToVy_v(ctx, source, &src.Expanded);
  dst.Reference = Hrx2_Tz__Yy__ToVy_v(ctx, destination, &dst.Expanded);
  for (u32 run = 0;; ++run) {
    const u32 opens = Hrx2_Tz__TxKu__OpensHere();
    const Incarnations sources(src.Reference), destinations(dst.Reference);
    const bool ready = Steps(ctx, &p, swap);
    const bool same_source = sources.Same(), same = same_source && destinations.Same();
    if (same && !ready) return 0;
    if (same) break;
    if (run == 1 || !OpenedHere(opens)) {
      Invalid(ctx, same_source ? dst.Reference : src.Reference, same_source ? kCorruptDestination : kCorruptSource);
      return 0;
    }
  }
  const JyNo__Ti_t* dd = dst.Descriptor;
  const u32 n = p.Bytes, dclass = p.DestinationClass, sclass = p.SourceClass;
  u8* d = p.D;

  if (p.S) {
    u8* s = p.S;
    if (dclass == JYNO_ENUMERATION) {
      Enumerations(dst, d, src, s, swap);
    } else if (!swap) {
      memmove(d, s, n);
    } else {
      u8* scratch = (u8*)Hri1_Sz__JzKo_v__WzSx_Cha_Frz_p(ctx, n);
      if (!scratch) {
        if (SyKi_l.MoDz) ORV_FATAL(ctx, 79, 22, "%s", "Swap Space Failed::  Examine");
        return 0;
      }
      memcpy(scratch, d, n);
      memmove(d, s, n);
      memcpy(s, scratch, n);
      Hri1_Sz__JzKo_v__WzSx_Chi(ctx, scratch, n);
    }
  } else if (dclass == JYNO_REFERENCE) {
    if (sclass == JYNO_NUMERIC || sclass == JYNO_ENUMERATION) {
      Untranslated(ctx, "SoTru Jy Not Translating:: Needs help.  Ignoring for now. Si + Se ToVy ", destination,
                   source);
      return 0;
    }
    // The member takes the source reference itself, at most its 16 bytes.
    const u32 k = n < kReferenceBytes ? n : kReferenceBytes;
    memcpy(d, src.Reference, k);
    if (n > k) memset(d + k, 0, n - k);
  } else if (dclass == JYNO_NUMERIC) {
    Hro1_Zz__Vec4 from, to;
    ToVy__Tu_MyVu_wf4(ctx, source, &from);
    if (swap) {
      ToVy__Tu_MyVu_wf4(ctx, destination, &to);
      ToVy__Tu_ChyNu_wf4(ctx, source, &to, 15);
    }
    return ToVy__Tu_ChyNu_wf4(ctx, destination, &from, 15);
  } else {
    Untranslated(ctx, "VzJy Jy Not Translating:: Needs help.  Ignoring for now. Si + Se ToVy!! ", destination,
                 source);
    return 0;
  }

  u64 result = 0;
  if (swap) result = Notify(ctx, source, src.Descriptor);
  const u64 last = Notify(ctx, destination, dd);
  return last ? last : result;
}
