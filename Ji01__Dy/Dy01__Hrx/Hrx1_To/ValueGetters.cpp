// The typed getters: a member read as up to four f32, plainly, as fractions
// of its range or as signed fractions.
#include "TypedValues.h"

using namespace hrx1_to;

namespace {

constexpr const char* kSource = "Hrx1_To__ToVy__My";
constexpr u32 kStoredReference = 1;

// Each getter clears before Prepare, so a failed read leaves four zeros and components the member
// lacks read as 0.
void Clear(Hro1_Zz__Vec4* out) { *out = Hro1_Zz__Vec4{0, 0, 0, 0}; }
f32* At(Hro1_Zz__Vec4* v, u32 i) { return &v->x + i; }

f32 Clamp01(f32 f) { return f < 0 ? 0 : f > 1 ? 1 : f; }
// Maps the fraction 0 to 1 onto -1 to 1 and clamps it: 0.25 gives -0.5, anything from 1 up gives
// 1, anything below 0 gives -1.
f32 Signed(f32 f) { return f >= 1 ? 1 : (2 * f - 1 < -1 ? -1 : 2 * f - 1); }

// The enumeration value as a fraction of its mask (the value itself for a
// mask of 0).
f32 EnumFraction(const JyNo__Ti_t* d, const void* member) {
  const f32 v = (f32)EnumValue(d, member);
  // A value of 3 under a mask of 15 gives 0.2; the test keeps a mask of 0 from dividing by zero.
  return d->Field.Mask ? v / (f32)d->Field.Mask : v;
}

// True for an enumeration with a bit field. One without it goes to the fatal report when
// SyKi_l.MoDz is set and otherwise answers false; the getter then leaves zeros in out but still
// returns 1.
bool Enumeration(HriKx_v* ctx, const JyNo__Ti_t* d, const char* function, int line) {
  if (JyNo__Class(d->Bits) != JYNO_ENUMERATION) return false;
  if (!BitField(d) && SyKi_l.MoDz) CodeTodo(ctx, kCodeTodo, function, kSource, line);
  return BitField(d);
}

bool WidthIn3To5(const JyNo__Ti_t* d) { return JyNo__Width(d->Bits) >= 3 && JyNo__Width(d->Bits) <= 5; }

}  // namespace

u64 ToVy__Tu_MyVu_wf4(HriKx_v* ctx, const ToVy* reference, Hro1_Zz__Vec4* out) {
  Clear(out);
  Target t;
  // ReadOwned differs from Read in PrepareFull alone, which also looks up the member's owner and
  // can log who holds it.
  if (!Prepare(ctx, reference, Use::ReadOwned, &t)) return 0;
  const JyNo__Ti_t* d = t.Descriptor;
  switch (JyNo__Class(d->Bits)) {
    case JYNO_NUMERIC: {
      // The descriptor's fields read once: a store to out may alias anything.
      const u32 bits = d->Bits, n = JyNo__Components(bits);
      const u8* member = t.Member;
      if (PlainF32(bits)) {
        const f32 lo = d->Min, hi = d->Max;
#if defined(__SSE2__)
        // The vector form reads 16 bytes and writes all of out, so it fits four components alone;
        // with fewer it would read beyond them and overwrite the zeros from Clear.
        if (n == 4) {
          ClampToRange4(member, lo, hi, &out->x);
          break;
        }
#endif
        for (u32 i = 0; i < n; ++i) *At(out, i) = ClampToRange(Load<f32>(member + 4 * i), lo, hi);
      } else {
        for (u32 i = 0; i < n; ++i) *At(out, i) = JyNo__Vx_Vu__My_wf(d, member, i);
      }
      break;
    }
    case JYNO_ENUMERATION:
      if (Enumeration(ctx, d, __func__, 230)) out->x = (f32)EnumValue(d, t.Member);
      break;
    case JYNO_REFERENCE:
      // The member holds a whole reference here. If that is an immediate, its first value word is
      // copied as f32 bits, not converted from an integer; other references read as 0.
      if (d->JyNy_wJy == kStoredReference) {
        ToVy stored;
        memcpy(&stored, t.Member, sizeof stored);
        if (KiTo_TiJy(stored.Brz_NoVy.KiTo_q) == Tx_TiJy__JzGre_k) memcpy(&out->x, &stored.Ti, 4);
      }
      break;
    default:
      break;
  }
  return 1;
}

u64 ToVy__Tu_MyVo_wfa4(HriKx_v* ctx, const ToVy* reference, Hro1_Zz__Vec4* out) {
  Clear(out);
  Target t;
  if (!Prepare(ctx, reference, Use::Read, &t)) return 0;
  const JyNo__Ti_t* d = t.Descriptor;
  if (JyNo__Class(d->Bits) == JYNO_NUMERIC) {
    const f32 range = d->Max - d->Min;
    // An empty range would divide by zero, so the components stay 0 and the read still counts as
    // done. Otherwise a value of 0 in a range of -10 to 30 gives 10 / 40 = 0.25.
    if (range == 0) return 1;
    for (u32 i = 0; i < JyNo__Components(d->Bits); ++i)
      *At(out, i) = Clamp01((JyNo__Vx_Vu__My_wf(d, t.Member, i) - d->Min) / range);
  } else if (Enumeration(ctx, d, __func__, 290)) {
    out->x = WidthIn3To5(d) ? Clamp01(EnumFraction(d, t.Member)) : 0;
  }
  return 1;
}

u64 ToVy__Tu_MyRz_wfn4(HriKx_v* ctx, const ToVy* reference, Hro1_Zz__Vec4* out) {
  Clear(out);
  Target t;
  if (!Prepare(ctx, reference, Use::Read, &t)) return 0;
  const JyNo__Ti_t* d = t.Descriptor;
  if (JyNo__Class(d->Bits) == JYNO_NUMERIC) {
    // The same fraction as in ToVy__Tu_MyVo_wfa4, then stretched by Signed. An empty range gives
    // -1, the signed form of fraction 0.
    const f32 range = d->Max - d->Min;
    for (u32 i = 0; i < JyNo__Components(d->Bits); ++i)
      *At(out, i) = range == 0 ? -1 : Signed((JyNo__Vx_Vu__My_wf(d, t.Member, i) - d->Min) / range);
  } else if (Enumeration(ctx, d, __func__, 337)) {
    out->x = WidthIn3To5(d) ? Signed(EnumFraction(d, t.Member)) : -1;
  }
  return 1;
}
