// Numbers as text: the time types (dates and durations), the units (byte,
// rate and pixel counts with binary prefixes, ratios, scale words) and the
// number formats of the view. A format comes from the view's phrase record and
// is checked against the way its value is read before it is used.
#include <math.h>

#include "Hre4_Dx.h"
#include "TypedText.h"

namespace hre7_me_text {

namespace {

constexpr Hre7_Me__TextView kScaleView = {{0x00005001, 1}, {0, 0x2000000000ull, 0}};
// The stored number formats are resolved to text through this fixed view; the caller's view only
// decides which phrase is taken.
constexpr Hre7_Me__TextView kFormatView = {{0x000FFE43, 0x00000E43}, {0, 0x2000000000ull, 0}};
constexpr u32 kScaleWordBytes = 96;

// How format index f reads a component.
enum Reading : u8 { kU32, kI32, kPercent, kF32, kF64 };
// Indexed by the four-bit format number, so it needs all 16 entries. An entry must agree with the
// conversion its format holds, or the check replaces the format by a plain one.
constexpr Reading kFormatReading[16] = {kU32, kU32, kI32, kPercent, kF32, kF32, kF64, kF32,
                                        kF32, kF64, kF64, kF32, kU32, kU32, kU32, kU32};

// A count read as f64 taken as an unsigned 64-bit count (saturating).
u64 Count(f64 v) {
  // Written as a negated test so that NaN gives 0 too, along with zero and negative values.
  if (!(v > 0)) return 0;
  // The bound is 2 to the 64th; converting a double that large to u64 would be undefined.
  if (v >= 18446744073709551616.0) return ~0ull;
  return (u64)v;
}

// The result says whether the type is a time type, not whether anything was written: a full sink
// still gives true, so that the caller does not go on to show the value as a number.
bool Time(Sink* s, u32 type, f64 v) {
  if (type < 106 || type > 121) return false;
  if (s->Full()) return true;
  switch (type) {
    case 107: s->Advance(Utf8__Timedate__Local__Fo_wu(s->At, s->Room, 4, trunc(v))); break;
    // The value counts days: 1.5 becomes 129600 seconds.
    case 108: s->Advance(Utf8__Timedate__Local__Fo_wu(s->At, s->Room, 0, v * 86400.0)); break;
    case 109: s->Advance(Utf8__Timedate__Sync__Fo_wu(s->At, s->Room, 0, nullptr, v)); break;
    case 110: s->Advance(Utf8__Timedate__Local__Fo_wu(s->At, s->Room, 0, v)); break;
    // This case and the next four scale the value to seconds: 2.5e9 becomes 2.5 here.
    case 115: s->Advance(Utf8__Timeelapsed__Fo_wu(s->At, s->Room, 0, v * 1e-9, 24)); break;
    case 116: s->Advance(Utf8__Timeelapsed__Fo_wu(s->At, s->Room, 0, v * 1e-6, 24)); break;
    case 117:
    case 118: s->Advance(Utf8__Timeelapsed__Fo_wu(s->At, s->Room, 0, v * 0.001, 24)); break;
    case 119: s->Advance(Utf8__Timeelapsed__Fo_wu(s->At, s->Room, 0, v * (f64)0.01f, 24)); break;
    case 120: s->Advance(Utf8__Timeelapsed__Fo_wu(s->At, s->Room, 9, v, 24)); break;
    case 121: s->Advance(Utf8__Timeelapsed__Fo_wu(s->At, s->Room, 0, v, 8)); break;
    // Takes the types in the range without a case of their own, 106 and 111 to 114, with the value
    // unscaled.
    default: s->Advance(Utf8__Timeelapsed__Fo_wu(s->At, s->Room, 0, v, 24)); break;
  }
  return true;
}

void UnitComponent(HriKx_v* ctx, Sink* s, const Member& m, u32 c) {
  const JyNo__Ti_t* d = m.D;
  // The writers below are handed the sink's position and room directly, so a full sink must be
  // caught first.
  if (s->Full()) return;
  switch (d->UnitCode) {
    case 1: s->Advance(Utf8__Frz_SI__Fo_wu(s->At, s->Room, Count(JyNo__Vx_Vu__My_df(d, m.Value, c)))); return;
    case 3: s->Advance(Utf8__Bandwidth_SI__Fo_wu(s->At, s->Room, Count(JyNo__Vx_Vu__My_df(d, m.Value, c)))); return;
    case 5: s->Advance(Utf8__PIX_SI__Fo_wu(s->At, s->Room, Count(JyNo__Vx_Vu__My_df(d, m.Value, c)))); return;
    case 29: s->Put("%3.2fX", (f64)JyNo__Vx_Vu__My_wf(d, m.Value, c)); return;
    default: break;
  }
  // A scale word: the entry of the unit code, its phrase chosen by the value.
  const u32 k = Hre7_Me__SystemPhrases__Count(ctx, d->UnitCode);
  // Without phrases for the unit code the component is left out, its percentage included.
  if (k == 0) return;
  const f64 v = JyNo__Vx_Vu__My_df(d, m.Value, c);
  // Spreads 0 to 1 over the phrases: with 12 of them, 0.5 gives index 5 and 1.0 gives index 10.
  const f64 at = floor(((f64)k - 2) * v);
  char word[kScaleWordBytes] = "";
  // Negative, huge and NaN positions fail this test and leave the word empty; converting them to
  // u32 would be undefined.
  if (at >= 0 && at < 4294967296.0) SystemWord(ctx, &kScaleView, d->UnitCode, (u32)at, word, sizeof word);
  // The extra half percent makes up for products that fall just short before the floor: 0.29 times
  // 100 would floor to 28, but here it gives 29.
  s->Put("%2.0f%% %s", floor(v * 100.5), word);
}

// The format must already have been checked for this same reading, since it decides how the
// argument is fetched. All three fractional readings pass a double.
void FormatComponent(Sink* s, const Member& m, u32 c, Reading reading, const char* format) {
  const JyNo__Ti_t* d = m.D;
  switch (reading) {
    case kU32: s->Put(format, JyNo__Vx_Vu__My_wu(d, m.Value, c)); break;
    case kI32: s->Put(format, JyNo__Vx_Vu__My_wi(d, m.Value, c)); break;
    case kPercent: s->Put(format, (f64)(JyNo__Vx_Vu__My_wf(d, m.Value, c) * 100.4f)); break;
    case kF32: s->Put(format, (f64)JyNo__Vx_Vu__My_wf(d, m.Value, c)); break;
    case kF64: s->Put(format, JyNo__Vx_Vu__My_df(d, m.Value, c)); break;
  }
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"

// Time types are tried first and use component 0 alone. Otherwise the unit flag chooses between
// unit texts and a stored format, which is looked up and checked once and then used for every
// component. The loops put nothing between components.
void NumberText(HriKx_v* ctx, const Hre7_Me__TextView* view, Sink* s, const Member& m) {
  const JyNo__Ti_t* d = m.D;
  if (Time(s, d->JyNy_wJy, JyNo__Vx_Vu__My_df(d, m.Value, 0))) return;
  const u32 components = JyNo__Components(d->Bits);
  // A single component never gets brackets, whatever the view asks for.
  const bool brackets = (view->Words[0] & 0x100) && components > 1;
  char word[kWordBytes];
  if (brackets) s->Text(ViewWord(ctx, view, HRE7_VIEW_NUMBER_OPEN, word, sizeof word));
  if (d->UnitFlag) {
    for (u32 c = 0; c < components; ++c) UnitComponent(ctx, s, m, c);
  } else {
    // Bits 15 to 18 hold the format number: 0x18000 gives 3, the percent reading.
    const u32 f = (d->Bits >> 15) & 15;
    const Reading reading = kFormatReading[f];
    char format[kWordBytes];
    TextOf(ctx, &kFormatView, Hre7_Me__ViewPhrases(ctx, view, HRE7_VIEW_FORMATS + f), format, sizeof format);
    // The result may point into the format buffer, which therefore has to outlive the loop below.
    const char* checked = Hre7_Me__NumberFormat__Checked(
        format, reading == kU32 ? HRE7_READ_U32 : reading == kI32 ? HRE7_READ_I32 : HRE7_READ_FLOAT);
    for (u32 c = 0; c < components; ++c) FormatComponent(s, m, c, reading, checked);
  }
  // The closing phrase directly follows the opening one, and the word buffer is free for reuse by
  // now.
  if (brackets) s->Text(ViewWord(ctx, view, HRE7_VIEW_NUMBER_OPEN + 1, word, sizeof word));
}

#pragma GCC diagnostic pop

}  // namespace hre7_me_text
