// Calculator keys on the description's items and the elements the parser
// made for them. An element's index gives its item number; a number outside
// the parsed items ends the key quietly, so a stale or foreign element never
// reaches past the item records. Item fields are read and written with
// relaxed atomics: the parser's brain reads them too.
#include <math.h>

#include "Handlers.h"
#include "Hre7_Me.h"
#include "Hrz5_Ki.h"
#include "Hru5_Smz.h"
#include "ValueOperands.h"

using namespace jiwx;

namespace {

constexpr u32 kTexts = TXKU_STUDY_BASE | 0x61, kPictures = TXKU_STUDY_BASE | 0x62, kShapes = TXKU_STUDY_BASE | 0x64;
constexpr u32 kStyleA = TXKU_STUDY_BASE | 0x26, kStyleB = TXKU_STUDY_BASE | 0x44;
constexpr u32 kTextFirst = 592, kShapeFirst = 301, kLineFirst = 60;
constexpr u32 kSumKind = 22;
constexpr u32 kViewBytes = 32, kSpokenBytes = 16384;

template <typename T>
T Load(const T* field) {
  T v;
  __atomic_load(field, &v, __ATOMIC_RELAXED);
  return v;
}
template <typename T>
void Store(T* field, T v) {
  __atomic_store(field, &v, __ATOMIC_RELAXED);
}

// The item a number names when the description has it.
KalItem* Item(i32 n) {
  const i32 lines = Load(&SyKi_l.KalCounters.LineCount);
  const i32 last = lines < (i32)KAL_PARSED_LINES ? lines : (i32)KAL_PARSED_LINES;
  return n >= 0 && n <= last ? &SyKi_l.KalItems[n] : nullptr;
}

// Item of an element index of a box's first model element.
KalItem* ItemAt(u32 index, u32 first) { return Item((i32)(index - first)); }

// The timer item of the text element s[0] names.
KalItem* Timer(HriKx_v* ctx, JzSpy__Ti_t** a) {
  *a = Typed(ctx, 0);
  return *a ? ItemAt((*a)->Reference.Ti, kTextFirst) : nullptr;
}

u64 Style(HriKx_v* ctx, u32 styles) {
  JzSpy__Ti_t *a, *b;
  if (!Typed2(ctx, &a, &b)) return 0;
  const u32 pictures = Load(&SyKi_l.KalCounters.Pictures);
  if (pictures == 0 || pictures > JIWX_PICTURES_MOST) return 0;
  Held h(ctx, YXTO_C3, 1, kPictures, 0);
  if (u8* e = h.At(JIWX_PICTURES_FIRST + pictures - 1, kPictureRowBytes, 1))
    Set<u64>(e, kStyleAt, Hrx0_Ta__ElementRefMake(styles, 1));
  return 0;
}

u64 Show(HriKx_v* ctx, bool shown) {
  JzSpy__Ti_t* b = Typed(ctx, 1);
  if (!b) return 0;
  KalItem* item = ItemAt(b->Reference.Ti, kShapeFirst);
  if (!item) return 0;
  Held h(ctx, YXTO_C2, 1, kShapes, 0);
  u8* e = h.At(b->Reference.Ti, kShapeRowBytes, 1);
  if (!e) return 0;
  Store<u8>(&item->Hidden, shown ? 0 : 1);
  const u32 flags = Get<u32>(e, kFlagsAt);
  Set<u32>(e, kFlagsAt, shown ? flags | kShown : flags & ~kShown);
  return 0;
}

u64 CheckFirst(HriKx_v* ctx) {
  Typed(ctx, 0);
  return 0;
}

// The spoken text of a text element: its first 96 bytes form the phrase the
// renderer reads, its view record and part word choose what is shown.
void Spoken(HriKx_v* ctx, const ToVy& element, char* out) {
  out[0] = 0;
  Hre7_Me__CommandPhrase phrase;
  u64 view_ref;
  u16 part;
  {
    Held h(ctx, YXTO_D2, 0, element.TxVx, 3);
    const u8* e = h.At(element.Ti, kTextRowBytes, 0);
    if (!e) return;
    memcpy(&phrase, e, sizeof phrase);
    view_ref = Get<u64>(e, kViewAt);
    part = Get<u16>(e, kPartAt);
  }
  Hre7_Me__TextView view{};
  if (const u8* v = JiWx__Row(ctx, YXTO_D3, 0, (u32)(view_ref >> 32), 3, (u32)view_ref, kViewBytes, 0)) {
    memcpy(&view, v, kViewBytes);
    JiWx__Close(ctx, YXTO_D3, 0);
  }
  Hre7_Me__DecoderState state{};
  // The renderer is handed what it is given: no gate is held while it runs.
  Hre7_Me__Utf8_ChyKiPy__DruDx__Te__Fo_wu(ctx, &view, out, kSpokenBytes, &phrase, &state, (part >> 7) & 7,
                                          (part >> 10) & 1);
}

}  // namespace

i32 KAL_Dz_wu(const ToVy* reference) {
  const i32 index = (i32)reference->Ti;
  switch (ToVy_Type(*reference)) {
    case JIWX_TEXT_ELEMENT: return index - (i32)kTextFirst;
    case 868: return index - (i32)JIWX_PICTURES_FIRST;
    case 870: return index - (i32)kShapeFirst;
    case 875: return index - (i32)kLineFirst;
    default: return -1;
  }
}

u64 JiWx__KoHa__Zz__CLEAR_ALL(HriKx_v* ctx) {
  if (!Typed(ctx, 0)) return 0;
  Held h(ctx, YXTO_C2, 1, kTexts, 0);
  if (!h.Record) return 0;
  const i32 lines = Load(&SyKi_l.KalCounters.LineCount);
  for (i32 n = 0; n <= lines && n <= (i32)KAL_PARSED_LINES; ++n) {
    u8* e = h.At(kTextFirst + (u32)n, kTextRowBytes, 1);
    if (e && Load(&SyKi_l.KalItems[n].IdeaKind) == kSumKind) Set<f32>(e, kNumberAt, 0.0f);
  }
  return 0;
}

u64 JiWx__KoHa__Zz__TIME_RESTART(HriKx_v* ctx) {
  JzSpy__Ti_t* a;
  KalItem* item = Timer(ctx, &a);
  if (!item) return 0;
  Held h(ctx, YXTO_C2, 1, kTexts, 0);
  u8* e = h.At(a->Reference.Ti, kTextRowBytes, 1);
  if (!e) return 0;
  Set<f32>(e, kNumberAt, Load(&item->State));
  Store(&item->RangeLow, 0.0f);
  return 0;
}

u64 JiWx__KoHa__Zz__TIME_PLAYPAUSE(HriKx_v* ctx) {
  JzSpy__Ti_t* a;
  KalItem* item = Timer(ctx, &a);
  if (!item) return 0;
  const f32 running = Load(&item->RangeLow);
  Store(&item->RangeLow, running == 0 || isnan(running) ? 1.0f : 0.0f);
  return 0;
}

u64 JiWx__KoHa__Zz__STYLE_A(HriKx_v* ctx) { return Style(ctx, kStyleA); }
u64 JiWx__KoHa__Zz__STYLE_B(HriKx_v* ctx) { return Style(ctx, kStyleB); }
u64 JiWx__KoHa__Zz__Chy_REVEAL(HriKx_v* ctx) { return Show(ctx, true); }
u64 JiWx__KoHa__Zz__Chy_CONCEAL(HriKx_v* ctx) { return Show(ctx, false); }

u64 JiWx__KoHa__KAL__DzChyDri(HriKx_v* ctx) {
  JzSpy__Ti_t* b = Typed(ctx, 1);
  if (!b || !ctx->Mind) return 0;
  const KalItem* item = Item(KAL_Dz_wu(&b->Reference));
  if (!item) return 0;
  WriteX(ctx, b, JiWx__SliderValue(Load(&item->RangeLow), Load(&item->RangeHigh), ctx->Mind->NeWx[0]));
  return 0;
}

f32 JiWx__SliderValue(f32 low, f32 high, f32 a) {
  const f32 t = a >= 1.0f || isnan(a) ? 1.0f : fmaxf((a + 1.0f) * 0.5f, 0.0f);
  return low + (high - low) * t;
}

u64 JiWx__KoHa__KAL__DzChyNy(HriKx_v* ctx) { return CheckFirst(ctx); }
u64 JiWx__KoHa__KAL__DzChyZo(HriKx_v* ctx) { return CheckFirst(ctx); }

u64 JiWx__KoHa__Zz__HruSmz__JaPe(HriKx_v* ctx) {
  JzSpy__Ti_t *a, *b;
  if (!Typed2(ctx, &a, &b)) return 0;
  JiWx__Sound(ctx, b->Reference.Ti & 0xFF, 0);
  return 0;
}

u64 JiWx__KoHa__Zz__KeDruHruToStx(HriKx_v* ctx) {
  JzSpy__Ti_t* a = Typed(ctx, 0);
  if (!a) return 0;
  const u32 kind = a->Reference.Brz_NoVy.KiTo_q;
  const bool packed = KiTo_TiJy(kind) == Tx_TiJy__JzGre_k;
  if (ToVy_Type(a->Reference) != JIWX_TEXT_ELEMENT || (packed && kind >= 0x400000)) return 0;
  JzSpy__Ti_t* b = Typed(ctx, 1);
  if (!b) return 0;
  const u32 voice = b->Reference.Ti;
  char text[kSpokenBytes];
  Spoken(ctx, a->Reference, text);
  HruKeDruPe__DruUtf8__VOC_TXT(ctx, voice, text);
  return 0;
}
