// The typed setters. Each is one row of the same walk: numeric components
// through the conversion (which clamps to the member's range), enumerations
// through the enumeration store (which wraps by the mask once), reference
// members cleared, set or stepped through their collection; then the watcher.
#include <math.h>

#include "Hrx0_Ta.h"
#include "TypedValues.h"

using namespace hrx1_to;

namespace {

constexpr const char* kSource = "Hrx1_To__ToVy__Chy";
constexpr u32 kSecondPreset = 28;  // f32 after the default
constexpr u32 kStoredReference = 1;
constexpr f32 kEpsilon = 1.1920929e-7f;

// Relies on the four f32 of the vector lying one after another from x; i must stay below 4.
f32 Component(const Hro1_Zz__Vec4* v, u32 i) { return (&v->x)[i]; }
f32 Preset(const JyNo__Ti_t* d) {
  f32 v;
  memcpy(&v, (const u8*)d + kSecondPreset, sizeof v);
  return v;
}

// Reference members by width class: u8, u16, and u32 for classes 5-7.
void StoreSmall(const JyNo__Ti_t* d, u8* member, u32 value) {
  // Width classes below 3 store nothing. Narrow members keep the low bits: 300 stored in a u8
  // becomes 44.
  const u32 w = JyNo__Width(d->Bits);
  if (w == 3) Store<u8>(member, (u8)value);
  else if (w == 4) Store<u16>(member, (u16)value);
  else if (w >= 5) Store<u32>(member, value);
}
void ClearSmall(const JyNo__Ti_t* d, u8* member) { StoreSmall(d, member, 0); }
// Differs from ClearSmall for classes 6 and 7, where it clears the full 8 or 16 bytes and
// ClearSmall just the first 4.
void ClearWide(const JyNo__Ti_t* d, u8* member) {
  const u32 w = JyNo__Width(d->Bits);
  if (w >= 3) memset(member, 0, kElementBytes[w]);
}
void Step(HriKx_v* ctx, const Target& t, f32 first) {
  (void)first;  // the step's direction: the collection's own order decides
  // Stores what the collection lookup answers for the expanded reference, cut to the member's
  // width.
  StoreSmall(t.Descriptor, t.Member, Hrx0_Ta__ToVy__Va_Kwe__wTi(ctx, t.Reference));
}

// What a setter does with a reference member. SetOrStep and Step read values->x, so a row that
// names them must come with non-null values.
enum class Ref { Alone, ClearWide, ClearSmall, Preset, Default, SetOrStep, Step };

struct Row {
  const char* Name;
  int Line;       // of the stop for an enumeration without bit field; 0: the raw integer is used
  Ref Reference;
  bool Values;    // the value area gets the argument floats
};

// The walk shared by the setters. numeric gets the descriptor, the component index and the current
// value, enumeration the descriptor and the current value; both return what to store. The result
// is the watcher's, and 0 also stands for no watcher, an unreachable member or a refused
// enumeration, so callers can't tell these apart.
template <class Numeric, class Enumeration>
u64 Set(HriKx_v* ctx, const ToVy* reference, u32 mask, const Row& row, const Hro1_Zz__Vec4* values, Numeric numeric,
        Enumeration enumeration) {
  Target t;
  if (!Prepare(ctx, reference, Use::Write, &t)) return 0;
  const JyNo__Ti_t* d = t.Descriptor;
  switch (JyNo__Class(d->Bits)) {
    case JYNO_NUMERIC:
      // Bit i of mask selects component i: a mask of 5 writes x and z. For a plain f32 member the
      // current value arrives clamped to the range and the result is clamped again, so the
      // callbacks need no clamp of their own.
      for (u32 i = 0; i < JyNo__Components(d->Bits); ++i)
        if (mask & (1u << i)) WriteF32(d, t.Member, i, numeric(d, i, ReadF32(d, t.Member, i)));
      break;
    case JYNO_ENUMERATION:
      // The refusal comes before the store and the watcher, so the member stays as it was and
      // nobody is notified, whether or not the report is made.
      if (!BitField(d) && row.Line) {
        if (SyKi_l.MoDz) CodeTodo(ctx, kCodeTodo, row.Name, kSource, row.Line);
        return 0;
      }
      // Unlike the numeric case, mask isn't tested here: the store is called whatever its bits
      // are, and receives them.
      JyNo__Vi__I_Chy(nullptr, d, t.Member, enumeration(d, EnumValue(d, t.Member)), mask | 0x10);
      break;
    case JYNO_REFERENCE:
      switch (row.Reference) {
        case Ref::Alone: break;
        case Ref::ClearWide: ClearWide(d, t.Member); break;
        case Ref::ClearSmall: ClearSmall(d, t.Member); break;
        // ToI32 saturates and turns NaN into 0 before the value is cut to the member's width, so
        // -1 ends up as 255 in a u8.
        case Ref::Preset: StoreSmall(d, t.Member, (u32)ToI32(Preset(d))); break;
        case Ref::Default: StoreSmall(d, t.Member, (u32)ToI32(d->Default)); break;
        case Ref::SetOrStep: {
          ToVy stored;
          memcpy(&stored, t.Member, sizeof stored);
          // An immediate held in the member takes the f32 bits in its first word and keeps its
          // kind word, which is the form ToVy__Tu_MyVu_wf4 reads back. Other references are
          // stepped.
          if (d->JyNy_wJy == kStoredReference && KiTo_TiJy(stored.Brz_NoVy.KiTo_q) == Tx_TiJy__JzGre_k)
            memcpy(t.Member, &values->x, 4);
          else
            Step(ctx, t, values->x > kEpsilon ? 1 : -1);
          break;
        }
        case Ref::Step: Step(ctx, t, values->x > kEpsilon ? 1 : -1); break;
      }
      break;
    default:
      break;
  }
  // Reached even when mask selected nothing or the class has no store, so the watcher runs on each
  // completed call, not just on a change.
  return Notify(ctx, t, reference, row.Values ? values : nullptr);
}

i32 Truncate(f32 v) { return ToI32(v); }
f32 Mask(const JyNo__Ti_t* d) { return (f32)d->Field.Mask; }
// The factor that turns fractions of the member's range into its units; 1 leaves the arguments as
// they are.
f32 Relative(const JyNo__Ti_t* d, u32 relative) { return relative ? d->Max - d->Min : 1.0f; }

}  // namespace

// Stores 0 where the range contains it and the minimum otherwise: a range of 2 to 10 gives 2.
u64 ToVy__Tu_ChyStz(HriKx_v* ctx, const ToVy* r, u32 mask) {
  static constexpr Row row{"ToVy__Tu_ChyStz", 147, Ref::ClearWide, false};
  return Set(ctx, r, mask, row, nullptr,
             [](const JyNo__Ti_t* d, u32, f32) { return d->Min > 0 || d->Max < 0 ? d->Min : 0.0f; },
             [](const JyNo__Ti_t*, u32) { return 0; });
}

u64 ToVy__Tu_ChyJyHu(HriKx_v* ctx, const ToVy* r, u32 mask) {
  static constexpr Row row{"ToVy__Tu_ChyJyHu", 202, Ref::ClearSmall, false};
  return Set(ctx, r, mask, row, nullptr, [](const JyNo__Ti_t* d, u32, f32) { return d->Min; },
             [](const JyNo__Ti_t*, u32) { return 0; });
}

// Maximum for numbers and the full mask for enumerations; a reference member has no maximum and is
// cleared, as in ToVy__Tu_ChyJyHu.
u64 ToVy__Tu_ChyJyHi(HriKx_v* ctx, const ToVy* r, u32 mask) {
  static constexpr Row row{"ToVy__Tu_ChyJyHi", 257, Ref::ClearSmall, false};
  return Set(ctx, r, mask, row, nullptr, [](const JyNo__Ti_t* d, u32, f32) { return d->Max; },
             [](const JyNo__Ti_t* d, u32) { return (i32)d->Field.Mask; });
}

// The middle of the range: -10 to 30 gives 10, and a mask of 15 gives 7 since the shift rounds
// down.
u64 ToVy__Tu_ChyJyBreHe(HriKx_v* ctx, const ToVy* r, u32 mask) {
  static constexpr Row row{"ToVy__Tu_ChyJyBreHe", 312, Ref::ClearSmall, false};
  return Set(ctx, r, mask, row, nullptr, [](const JyNo__Ti_t* d, u32, f32) { return (d->Min + d->Max) * 0.5f; },
             [](const JyNo__Ti_t* d, u32) { return (i32)(d->Field.Mask >> 1); });
}

u64 ToVy__Tu_ChyYu(HriKx_v* ctx, const ToVy* r, u32 mask) {
  static constexpr Row row{"ToVy__Tu_ChyYu", 367, Ref::Preset, false};
  return Set(ctx, r, mask, row, nullptr, [](const JyNo__Ti_t* d, u32, f32) { return Preset(d); },
             [](const JyNo__Ti_t* d, u32) { return Truncate(Preset(d)); });
}

u64 ToVy__Tu_ChyDe(HriKx_v* ctx, const ToVy* r, u32 mask) {
  static constexpr Row row{"ToVy__Tu_ChyDe", 422, Ref::Default, false};
  return Set(ctx, r, mask, row, nullptr, [](const JyNo__Ti_t* d, u32, f32) { return d->Default; },
             [](const JyNo__Ti_t* d, u32) { return Truncate(d->Default); });
}

// Flips between the ends of the range. In 0 to 10, 4 becomes 10, while 5 and above become 0. An
// enumeration goes to 0 from any nonzero value and to its mask from 0.
u64 ToVy__Tu_ChySaVuDry(HriKx_v* ctx, const ToVy* r, u32 mask) {
  static constexpr Row row{"ToVy__Tu_ChySaVuDry", 482, Ref::ClearSmall, false};
  return Set(ctx, r, mask, row, nullptr,
             [](const JyNo__Ti_t* d, u32, f32 v) { return v < (d->Min + d->Max) * 0.5f ? d->Max : d->Min; },
             [](const JyNo__Ti_t* d, u32 value) { return value ? 0 : (i32)d->Field.Mask; });
}

u64 ToVy__Tu_ChyNu_wf4(HriKx_v* ctx, const ToVy* r, const Hro1_Zz__Vec4* values, u32 mask) {
  static constexpr Row row{"ToVy__Tu_ChyNu_wf4", 567, Ref::SetOrStep, true};
  // fminf caps the enumeration at its mask before truncation: 9.6 under a mask of 7 stores 7.
  // Negative values pass through to the enumeration store.
  return Set(ctx, r, mask, row, values, [values](const JyNo__Ti_t*, u32 i, f32) { return Component(values, i); },
             [values](const JyNo__Ti_t* d, u32) { return Truncate(fminf(Mask(d), values->x)); });
}

u64 ToVy__Tu_ChyVo_wfa4(HriKx_v* ctx, const ToVy* r, const Hro1_Zz__Vec4* f, u32 mask) {
  static constexpr Row row{"ToVy__Tu_ChyVo_wfa4", 651, Ref::Step, true};
  // Enumerations split 0 to 1 into mask + 1 equal slices, and fminf keeps a fraction of 1 on the
  // last one. With a mask of 3, 0.5 gives 2; a 2 read by ToVy__Tu_MyVo_wfa4 as 2/3 scales to 2.67
  // and truncates to 2 again.
  return Set(ctx, r, mask, row, f,
             [f](const JyNo__Ti_t* d, u32 i, f32) { return d->Min + (d->Max - d->Min) * Component(f, i); },
             [f](const JyNo__Ti_t* d, u32) { return Truncate(fminf(Mask(d), (Mask(d) + 1) * f->x)); });
}

u64 ToVy__Tu_ChyRz_wfn4(HriKx_v* ctx, const ToVy* r, const Hro1_Zz__Vec4* f, u32 mask) {
  static constexpr Row row{"ToVy__Tu_ChyRz_wfn4", 708, Ref::Step, true};
  return Set(ctx, r, mask, row, f,
             [f](const JyNo__Ti_t* d, u32 i, f32) {
               // Half the range, so -1 lands on the minimum and 1 on the maximum. For -10 to 30 it
               // is 20, and -0.5 gives -10 + 20 - 10 = 0.
               const f32 h = (d->Max - d->Min) * 0.5f;
               return h * Component(f, i) + h + d->Min;
             },
             [f](const JyNo__Ti_t* d, u32) {
               // Shifts -1 to 1 onto the same slices as ToVy__Tu_ChyVo_wfa4: with a mask of 3, -1
               // gives 0, 0 gives 2 and 1 is capped at 3.
               return Truncate(fminf(Mask(d), (1 + f->x) * (Mask(d) + 1) * 0.5f));
             });
}

// With relative set, a delta of 0.25 on a range 40 wide adds 10. Enumerations ignore relative and
// add the rounded delta, so 0.4 changes nothing and 1.5 adds 2.
u64 ToVy__Tu_ChyZo_wf4(HriKx_v* ctx, const ToVy* r, const Hro1_Zz__Vec4* deltas, u32 mask, u32 relative) {
  static constexpr Row row{"ToVy__Tu_ChyZo_wf4", 0, Ref::Step, true};
  return Set(ctx, r, mask, row, deltas,
             [deltas, relative](const JyNo__Ti_t* d, u32 i, f32 v) {
               return v + Component(deltas, i) * Relative(d, relative);
             },
             [deltas](const JyNo__Ti_t*, u32 value) { return (i32)value + Round(deltas->x); });
}

u64 ToVy__Tu_ChyZu_wf4(HriKx_v* ctx, const ToVy* r, const Hro1_Zz__Vec4* factors, u32 mask) {
  static constexpr Row row{"ToVy__Tu_ChyZu_wf4", 0, Ref::Step, true};
  // The factor is rounded before an enumeration is multiplied: 1.5 doubles the value and 0.4 makes
  // it 0. The product is formed in f64, where it can't overflow as an integer would.
  return Set(ctx, r, mask, row, factors, [factors](const JyNo__Ti_t*, u32 i, f32 v) { return v * Component(factors, i); },
             [factors](const JyNo__Ti_t*, u32 value) { return (i32)ToI64((f64)value * Round(factors->x)); });
}

u64 ToVy__Tu_ChyZy_wf4(HriKx_v* ctx, const ToVy* r, const Hro1_Zz__Vec4* exponents, u32 mask) {
  static constexpr Row row{"ToVy__Tu_ChyZy_wf4", 0, Ref::Step, true};
  // powf gives NaN for a negative base with a fractional exponent; the clamp of a plain f32 member
  // turns that into the minimum.
  return Set(ctx, r, mask, row, exponents,
             [exponents](const JyNo__Ti_t*, u32 i, f32 v) { return powf(v, Component(exponents, i)); },
             [exponents](const JyNo__Ti_t*, u32 value) { return Round(powf((f32)value, exponents->x)); });
}

// Limits the current value to low and high. With relative set, both bounds are multiplied by the
// width of the range and the minimum is not added: 0.25 of a range 40 wide means 10. The watcher
// finds zeros in the value area, as no values are passed.
u64 ToVy__Tu_ChyBraHuHi_wf4(HriKx_v* ctx, const ToVy* r, const Hro1_Zz__Vec4* low, const Hro1_Zz__Vec4* high,
                            u32 mask, u32 relative) {
  static constexpr Row row{"ToVy__Tu_ChyBraHuHi_wf4", 0, Ref::Alone, false};
  return Set(ctx, r, mask, row, nullptr,
             [low, high, relative](const JyNo__Ti_t* d, u32 i, f32 v) {
               const f32 s = Relative(d, relative), hi = Component(high, i) * s, lo = Component(low, i) * s;
               return v < lo ? lo : v >= hi ? hi : v;
             },
             [low, high](const JyNo__Ti_t*, u32 value) {
               i32 h = Round(high->x);
               // A value at or above the rounded high becomes high; below it, low is the floor.
               // With bounds 2 and 5, 7 gives 5 and 1 gives 2. If low exceeds high, high can win
               // here, while the numeric form tests low first: bounds 6 and 4 turn 5 into 4 here
               // and into 6 there.
               if (h > (i32)value) h = (i32)value > Round(low->x) ? (i32)value : Round(low->x);
               return h;
             });
}
