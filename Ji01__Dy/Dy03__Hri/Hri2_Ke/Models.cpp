// The records become study-store elements: a text, graphic or line model per
// line, a body per line linked into a tree by sections, the connector links
// and the two fixed elements. Each collection is held alone (slot C.1) and
// given back before the next is opened; the tree and text services take
// their own gates, so they run while nothing of the parser is held.
//
// A model collection or template that lacks an element skips that element
// whole; the first one missing per collection is named once per parse.
#include <string.h>

#include "Hri2_Ke.h"
#include "Hrx0_Ta.h"
#include "Hrx1_To.h"
#include "KalStore.h"

namespace {

constexpr u32 kTexts = KAL_STUDY_BASE | 0x61, kPictures = KAL_PICTURES, kGraphics = KAL_STUDY_BASE | 0x64,
              kLines = KAL_STUDY_BASE | 0x69, kBodies = KAL_STUDY_BASE | 0x6F, kFrames = KAL_STUDY_BASE | 0x71,
              kStyles = KAL_STUDY_BASE | 0x14;
constexpr u32 kAbilities = 24;  // record 24 of package 0: the verbs' operation rows
constexpr u32 kTextModel = 592, kGraphicModel = 301, kLineModel = 60, kClockModel = 62;
constexpr u32 kTextType = 867, kGraphicType = 870, kModelKindWord = 0x2C107;
constexpr u32 kTextSize = 256, kGraphicSize = 192, kLineSize = 224, kBodySize = 68;
constexpr u32 kTemplateBytes = 192, kClockBytes = 96;
constexpr i32 kStatePrint = -2, kStateTimed = 1000, kStateOther = 1100;

constexpr u32 kSizeWords[6] = {0x551247F1, 0x7EB99AE3, 0x8028B251, 0x80BD8A56, 0x80FD261B, 0x81FB952F};

// Templates of the layouts that pick by size: sizes 0-5 in turn.
constexpr u16 kBySize[][6] = {
    {700, 680, 684, 688, 692, 696},  // 3
    {702, 682, 686, 690, 694, 698},  // 5
    {703, 683, 687, 691, 695, 699},  // 6
    {701, 681, 685, 689, 693, 697},  // 8
    {635, 620, 623, 626, 629, 632},  // 9, plus 1 when the line starts none
    {653, 638, 641, 644, 647, 650},  // 10, the same
    {671, 656, 659, 662, 665, 668},  // 11, the same
};
constexpr u16 kGridBase[18] = {168, 190, 195, 214, 185, 205, 238, 256, 200, 228, 364, 276, 221, 248, 264, 373, 421, 496};

template <typename T>
void Set(u8* e, u32 at, T v) {
  memcpy(e + at, &v, sizeof v);
}
template <typename T>
T Get(const u8* e, u32 at) {
  T v;
  memcpy(&v, e + at, sizeof v);
  return v;
}

f64 Clock() { return SyKi_l.MoDz->SinceStart(); }

// Names the first element a collection lacks, once per collection and parse.
struct Missing {
  HriKx_v* Ctx;
  u32 Collection;
  bool Told = false;
  void Note(u32 element) {
    if (Told) return;
    Told = true;
    ORV_LOG(Ctx, KAL_LOG_WARNING, "KAL__MODEL_MISSING 0x%X element %u: left out", Collection, element);
  }
};

// One collection held exclusively while a step works through it.
struct Held {
  HriKx_v* Ctx;
  u32 Id;
  JxKo__Ti_t* Record;
  Missing Gaps;
  Held(HriKx_v* ctx, u32 id)
      : Ctx(ctx), Id(id), Record(Hrz_YxTo__Ya__TxKo__Chy_p(ctx, YXTO_C1, Tx_KyJy__Jx__Jx, id, 3)), Gaps{ctx, id} {}
  ~Held() {
    if (Record) Hrz_YxTo__Yi__Chy(Ctx, YXTO_C1);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  u8* At(u32 element, u32 size) {
    u8* e = kal::Element(Ctx, Record, Id, element, 1, size);
    if (!e) Gaps.Note(element);
    return e;
  }
};

ToVy TextRef(u32 element) { return ToVy{element, kTexts, {kTextType, kModelKindWord}}; }

void Header(HriKx_v* ctx, u8* e, u32 held, const KalItem& r, u32 i) {
  kal::WriteText(ctx, Get<u64>(e, 0), r.Label, held);
  const u64 verb = r.Verb ? Hrx0_Ta__ElementRefMake(TxVx_Make(0, kAbilities), r.Verb) : 0;
  const i32 status = ctx->Status;
  Set<u32>(e, 8, verb ? Hrx1_To__JiWx_wJy(ctx, verb) : 0);
  ctx->Status = status;
  const u32 flags = Get<u32>(e, 12);
  Set<u32>(e, 12, r.Verb == 0 ? ~0u : (flags & ~3u) | (r.Verb == 3 ? 0u : 1u));
  Set(e, 16, TextRef(kTextModel + r.ToStx_bu));
  Set(e, 32, TextRef(r.Verb == 32 || r.Verb == 33 ? r.ToSta_bu : kTextModel + r.ToSta_bu));
  Set<f32>(e, 48, r.Value);
  Set<u32>(e, 60, 0x643);
  Set(e, 64, TextRef(kTextModel + r.RefItem));
  Set<u64>(e, 80, verb);
  Set<u16>(e, 182, (u16)(Get<u16>(e, 182) + i));
}

// Bit 1 of +96 enables a model's element on the screens: a parsed line's
// model is drawn unless the line is hidden. Text models get it here too: the
// default models behind the bodies of an unparsed description stay disabled,
// so a fresh Trova draws no blank lines.
void Enable(u8* e, const KalItem& r) { Set<u32>(e, 96, (Get<u32>(e, 96) & ~2u) | (r.Hidden ? 0u : 2u)); }

void TextFields(u8* e, const KalItem& r) {
  u32 look = Get<u32>(e, 96) & ~(7u << 19) & ~(15u << 15);
  const u32 tint = r.Tint >= 1 && r.Tint <= 4 ? 11u + r.Tint : r.Align == 2 ? 5u : r.Align == 5 ? 6u : 0u;
  Set<u32>(e, 96, look | (u32)(r.Font & 7) << 19 | tint << 15);
  Enable(e, r);
  Set<i32>(e, 164, kStatePrint);
  Set<u64>(e, 240, Hrx0_Ta__ElementRefMake(kStyles, 17));
  const u16 detail = r.Detail == 8 ? 0x580 : r.Detail == 9 ? 0x180 : r.Detail == 0 ? (r.Verb == 10 ? 0x500 : 0x480)
                                                                                     : (u16)((r.Detail << 7) & 0x780);
  Set<u16>(e, 248, (u16)((Get<u16>(e, 248) & ~0x780) | detail));
  Set<u32>(e, 252, kSizeWords[r.Size < 5 ? r.Size : 5]);
}

void Containers(HriKx_v* ctx) {
  Held h(ctx, kFrames);
  if (!h.Record) return;
  for (u32 i = 0; i < KAL_PARSED_LINES; ++i) {
    const KalItem& r = SyKi_l.KalItems[i];
    if (r.ModelKind != 0) continue;
    ++SyKi_l.KalCounters.Sections;
    if (!r.Label[0]) break;
    ORV_LOG(ctx, KAL_LOG_TEK, "KAL_Cha CONTAINERZ_#%d = %s [ %1.f ]", i, r.Label, r.Value);
  }
}

void TextModels(HriKx_v* ctx) {
  Held h(ctx, kTexts);
  if (!h.Record) return;
  for (u32 i = 0; i < KAL_PARSED_LINES; ++i) {
    KalItem& r = SyKi_l.KalItems[i];
    u8* e = h.At(kTextModel + i, kTextSize);
    if (r.ModelKind != 1) {
      if (e) Set<i32>(e, 164, kStateOther);
      continue;
    }
    ++SyKi_l.KalCounters.Texts;
    // The timers' live state is the record's; their model shows it.
    if (r.IdeaKind == 13) r.State = r.Value * 60, r.RangeLow = 1, r.RangeHigh = (f32)Clock();
    if (r.IdeaKind == 14) r.State = r.Value, r.RangeLow = 1, r.RangeHigh = (f32)Clock();
    if (e) {
      Header(ctx, e, kTexts, r, i);
      TextFields(e, r);
      if (r.IdeaKind == 13) {
        Set<f32>(e, 48, r.Value * 60);
        Set<u32>(e, 60, 0xE43);
        Set<i32>(e, 164, kStateTimed);
      } else if (r.IdeaKind == 14) {
        Set<f32>(e, 48, r.Value);
        Set<i32>(e, 164, kStateTimed);
      } else if (r.IdeaKind == 12) {
        // The clock's face is copied over the line's model.
        if (const u8* face = h.At(kClockModel, kClockBytes)) memmove(e, face, kClockBytes);
        Set<i32>(e, 164, kStateTimed);
      }
      if (r.Detail == 9) Set<u32>(e, 60, 0x843);
      if (r.Verb == 45 || r.Verb == 46) Set(e, 32, ToVy{kGraphicModel + r.ToSta_bu, kGraphics, {kGraphicType, kModelKindWord}});
    }
    if (!r.Label[0]) break;
    ORV_LOG(ctx, KAL_LOG_TEK, "KAL_Cha PRINT_#%d = %s [ %1.f ]", i, r.Label, r.Value);
  }
}

i32 GraphicState(const KalItem& r) {
  const bool plain = r.GraphicId == 168;
  i32 state = kStateOther;
  if (r.IdeaKind == 8 || r.IdeaKind == 10) state = plain ? -1 : 40;
  else if (r.IdeaKind == 3 || !plain) state = 40;
  if (r.IdeaKind == 15 || r.IdeaKind == 16) state = 200;
  if (r.IdeaKind == 17 || r.IdeaKind == 18) state = 33;
  return state;
}

void GraphicModels(HriKx_v* ctx) {
  Held h(ctx, kGraphics);
  if (!h.Record) return;
  for (u32 i = 0; i < KAL_PARSED_LINES; ++i) {
    const KalItem& r = SyKi_l.KalItems[i];
    if (r.ModelKind != 4) continue;
    ++SyKi_l.KalCounters.Graphics;
    u8* e = h.At(kGraphicModel + i, kGraphicSize);
    const u8* model = kal::Element(ctx, h.Record, kGraphics, r.GraphicId, 0, kTemplateBytes);
    if (!model) h.Gaps.Note(r.GraphicId);
    if (e && model) {
      memmove(e, model, kTemplateBytes);
      Header(ctx, e, kGraphics, r, i);
      Enable(e, r);
      Set<u64>(e, 128, 0x0000002900000002ull);
      Set<i32>(e, 164, GraphicState(r));
      if (r.IdeaKind >= 15 && r.IdeaKind <= 18) Set<u32>(e, 28, 0x5E3);
      if (r.IdeaKind == 17 || r.IdeaKind == 18) Set<u32>(e, 16, 0);
    }
    ORV_LOG(ctx, KAL_LOG_TEK, "KAL_Cha IMAGINEZ_#%d = %s [ %1.f ]", i, r.Label, r.Value);
  }
}

void LineModels(HriKx_v* ctx) {
  Held h(ctx, kLines);
  if (!h.Record) return;
  for (u32 i = 0; i < KAL_PARSED_LINES; ++i) {
    const KalItem& r = SyKi_l.KalItems[i];
    if (r.ModelKind != 9) continue;
    ++SyKi_l.KalCounters.Connectors;
    if (u8* e = h.At(kLineModel + i, kLineSize)) Header(ctx, e, kLines, r, i);
    if (!r.Label[0]) break;
    ORV_LOG(ctx, KAL_LOG_TEK, "KAL_Cha LINEZ_#%d = %s [ %1.f ]", i, r.Label, r.Value);
  }
}

u64 BodyRef(const KalItem& r, u32 i) {
  if (r.IdeaKind > 22) return 0;
  switch (r.ModelKind) {
    case 0: return Hrx0_Ta__ElementRefMake(kFrames, r.GraphicId);
    case 4: return Hrx0_Ta__ElementRefMake(kGraphics, kGraphicModel + i);
    case 9: return Hrx0_Ta__ElementRefMake(kLines, r.GraphicId);
    case 2:
      return Hrx0_Ta__ElementRefMake(kPictures, r.IdeaKind == 19 ? 0u : r.IdeaKind == 20 ? 98u : r.GraphicId);
    default: return Hrx0_Ta__ElementRefMake(kTexts, kTextModel + i);
  }
}

u64 Body(u32 i) { return Hrx0_Ta__ElementRefMake(kBodies, i); }

// Bodies: the tree first (its own gates), then the body fields.
void Bodies(HriKx_v* ctx, u32 n) {
  ORV_LOG(ctx, KAL_LOG_ASSET, " ");
  ORV_LOG(ctx, KAL_LOG_ASSET, "====-====-====-====-----====-====-====-====");
  ORV_LOG(ctx, KAL_LOG_ACTIVITY, "MoDru05__BODIES");
  const i32 status = ctx->Status;
  // Every node is cleared before any is linked: a link moves an element
  // between rings, and a node kept from the last parse would join a ring it
  // already sits in.
  for (u32 i = 0; i < KAL_PARSED_LINES; ++i) Hrx0_Ta__TiGwe__ChyStz(ctx, Body(i));
  for (u32 i = 0; i < n; ++i) {
    const u32 p = SyKi_l.KalItems[i].ParentItem;
    if (p && p != i) Hrx0_Ta__TiGwe__DyTru(ctx, Body(i), 2, Body(p));
  }
  ctx->Status = status;
  Held h(ctx, kBodies);
  if (!h.Record) return;
  for (u32 i = 0; i < KAL_PARSED_LINES; ++i) {
    u8* e = h.At(i, kBodySize);
    if (!e) continue;
    if (i >= n) {
      Set<u64>(e, 0, 0);
      Set<u32>(e, 8, 0);
      continue;
    }
    const KalItem& r = SyKi_l.KalItems[i];
    const u16 changes = Get<u16>(e, 66);
    Set<u16>(e, 66, changes == 0xFFFF ? 1 : (u16)(changes + 1));
    Set<u32>(e, 8, r.IdeaKind > 22 ? 0 : KAL__Template(r));
    Set<u64>(e, 0, BodyRef(r, i));
  }
}

// A connector whose end is the line itself or whose two ends are one item
// links nothing; a linked one gets its width in its own line model.
void Connectors(HriKx_v* ctx) {
  bool linked[KAL_PARSED_LINES] = {};
  bool any = false;
  for (u32 i = 0; i < KAL_PARSED_LINES; ++i) {
    const KalItem& r = SyKi_l.KalItems[i];
    if (r.IdeaKind != 11) continue;
    if (r.ToStx_bu == i || r.ToSta_bu == i || r.ToStx_bu == r.ToSta_bu) {
      ORV_LOG(ctx, KAL_LOG_WARNING, "KAL__CONNECTOR #%d from %d to %d: an end is the line or the other end; not linked",
              i, r.ToStx_bu, r.ToSta_bu);
      continue;
    }
    const i32 status = ctx->Status;
    Hrx0_Ta__TiGwe__GwxTru(ctx, Body(i), Body(r.ToStx_bu), Body(r.ToSta_bu));
    ctx->Status = status;
    linked[i] = any = true;
  }
  if (!any) return;
  Held h(ctx, kLines);
  if (!h.Record) return;
  for (u32 i = 0; i < KAL_PARSED_LINES; ++i)
    if (linked[i])
      if (u8* e = h.At(kLineModel + i, kLineSize)) Set<f32>(e, 200, SyKi_l.KalItems[i].Size * 0.25f + 0.125f);
}

}  // namespace

u32 KAL__Template(const KalItem& r) {
  const u32 s = r.Size, k = r.NewLine ? 0 : 1;
  const u32 l = r.LayoutKind;
  auto sized = [s](u32 row) -> u32 { return s > 5 ? 0 : kBySize[row][s]; };
  switch (l) {
    case 0: return 0;
    case 1: return 167;
    case 2: return 605;
    case 3: return sized(0);
    case 4: return 307;
    case 5: return sized(1);
    case 6: return sized(2);
    case 7: return 607;
    case 8: return sized(3);
    case 9: case 10: case 11: return s > 5 ? 0 : sized(l - 5) + k;
    case 12: return 674u + r.Slot;
    case 13: return 15;
    default: return l <= 31 ? r.Slot + (u32)kGridBase[l - 14] : 0;
  }
}

void KAL__Models__Cha(HriKx_v* ctx, u32 n) {
  ORV_LOG(ctx, KAL_LOG_ASSET, " ");
  ORV_LOG(ctx, KAL_LOG_ASSET, "====-====-====-====-----====-====-====-====");
  ORV_LOG(ctx, KAL_LOG_ACTIVITY, "MoDru04__MODELS");
  Containers(ctx);
  TextModels(ctx);
  GraphicModels(ctx);
  LineModels(ctx);
  Bodies(ctx, n);
  Connectors(ctx);
}

void KAL__FixedElements__Ye(HriKx_v* ctx, u32 n) {
  Held h(ctx, kTexts);
  if (!h.Record) return;
  if (u8* e = h.At(4, 216)) {
    Set<u16>(e, 182, 0);
    Set<f32>(e, 212, SyKi_l.KalCounters.HideLines > 0 ? (f32)n : 65535.0f);
  }
  for (u32 k = 584; k <= 587; ++k)
    if (u8* e = h.At(k, 184)) Set<u16>(e, 182, 0);
}
