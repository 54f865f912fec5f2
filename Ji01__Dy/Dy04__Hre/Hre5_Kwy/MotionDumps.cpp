// The motion decisions of a motion group: each motion record, the groups of
// its super-group and their traits, with the sample each trait reads and the
// option or choice it makes. The walk points the brain's work situation at
// what it shows (the mind's situation reference and bytes 48, 104 and 176 of
// the situation item), and those writes stay. Element reads hold their
// collection shared (D.3) for the read only; stored pairs are read only
// inside the element that holds them.
#include <string.h>

#include "DumpSupport.h"
#include "GroupWalk.h"
#include "Hri3_Ne.h"

using namespace hre5_dump;

namespace {

constexpr u32 kMotionType = 435, kSuperGroupType = 440, kTraitType = 375;
constexpr u32 kMotionBytes = 24 + 8 * 32;  // the choice pairs reach 24 + 8 x 31
constexpr u32 kDecisionBytes = 16 + 8 * 8;
constexpr u32 kSampleBindings = 0x1400010;
constexpr u32 kMotionKinds = 138, kSlotKinds = 12;
constexpr u32 kSituationTarget = 48, kSituationElement = 104, kSituationDrive = 136, kSituationView = 176;

struct Trait {
  u32 Index, Collection;  // the sample
  u32 Word2, Word3;
  u32 Flags;              // w
  u32 Word5, Word6, Word7;
};
static_assert(sizeof(Trait) == 32);

// The situation item the mind's situation reference names, for writing.
u8* SituationItem(HriKx_v* ctx) {
  if (!ctx->Mind) return nullptr;
  const u64 s = ctx->Mind->Situation;
  const JxKo__Ti_t* c = Hrx2_Tz__Jx_p(TxVx_Package((u32)(s >> 32)), TxVx_Index((u32)(s >> 32)));
  if (!c || c->JxKz_KuTi.ElementSize < sizeof(Hri1_Sz__WzSx_t)) return nullptr;
  return (u8*)Hrx2_Tz__JxKz_p(TxVx_Package((u32)(s >> 32)), TxVx_Index((u32)(s >> 32)), (u32)s);
}

// The pair (index, collection) at byte `at` of a record of `size` bytes, or 0
// when it does not lie inside.
u64 PairAt(const u8* record, u32 size, u32 at) {
  if ((u64)at + 8 > size) return 0;
  u32 index, collection;
  memcpy(&index, record + at, 4);
  memcpy(&collection, record + at + 4, 4);
  return (u64)collection << 32 | index;
}

// The choice a trait makes: motion kind i picks a decision item of the motion
// record, slot kind j a command phrase of that item.
void Choice(HriKx_v* ctx, u64 motion, const Trait& t, const MoBe* sample) {
  const u32 w = t.Flags;
  const bool packed = (w >> 14) & 1;
  const u32 i = packed ? (w >> 15) & 0x1F : (w >> 24) & 0x1F;
  const u32 j = packed ? (w >> 20) & 7 : w >> 29;
  u8 record[kMotionBytes], decision[kDecisionBytes];
  Hre7_Me__CommandPhrase phrase{};
  const u32 n = ReadElement(ctx, motion, record, sizeof record);
  const u32 d = ReadElement(ctx, PairAt(record, n, 24 + 8 * i), decision, sizeof decision);
  if (ReadElement(ctx, PairAt(decision, d, 16 + 8 * j), &phrase, sizeof phrase) < offsetof(Hre7_Me__CommandPhrase, Reserved88))
    return;
  Sma__Deed__Choice(ctx, &t, sample, &phrase, decision, 0, 1.0f, (w >> 5) & 1, i, j);
}

bool OneTrait(HriKx_v* ctx, u64 motion, const ToVy& r, u32* intents) {
  Trait t{};
  if (ReadElement(ctx, ElementOf(r), &t, sizeof t) < sizeof t) return true;
  MoBe sample{};
  const MoBe* shown = nullptr;
  if (t.Collection && ReadElement(ctx, (u64)t.Collection << 32 | t.Index, &sample, sizeof sample) == sizeof sample) {
    shown = &sample;
    ++*intents;
    if (u8* s = SituationItem(ctx)) {
      const u64 binding = (u64)kSampleBindings << 32 | sample.BindingWord >> 26;
      memcpy(s + kSituationElement, &binding, 8);
    }
    ORV_LOG(ctx, HRE5_DUMP_ASSET, "Intent #%d Trait #%d ", (int)*intents, (int)t.Index);
    Sma__Mz__MoBe(ctx, &sample, "_", 1);
  }
  const u32 w = t.Flags;
  if ((w >> 3) & 3)
    ORV_LOG(ctx, HRE5_DUMP_TEK, "Option_%d", (int)((w >> 3) & 3));
  else if (w & 0xC0)
    ORV_LOG(ctx, HRE5_DUMP_TEK, "Option %d", (int)((w >> 6) & 3));
  else
    Choice(ctx, motion, t, shown);
  return true;
}

bool OneMotion(HriKx_v* ctx, const ToVy& m) {
  Rule(ctx, kEqualsRule);
  u8 record[kMotionBytes];
  const u64 motion = ElementOf(m);
  if (ReadElement(ctx, motion, record, sizeof record) < 24) return true;
  u64 situation, t;
  memcpy(&situation, record + 8, 8);
  memcpy(&t, record + 16, 8);
  ctx->Mind->Situation = situation;
  ORV_LOG(ctx, HRE5_DUMP_ACTIVITY, "MoSz_JxWy%X", (u32)t);
  if (u8* s = SituationItem(ctx)) memcpy(s + kSituationView, s + kSituationDrive, 8);
  u32 intents = 0;
  hri3_ne::ForEachItem(ctx, hri3_ne::Reference(t, kSuperGroupType, Tx_TiJy__JxWy_k), [&](const ToVy& g, u32) {
    if (u8* s = SituationItem(ctx)) memcpy(s + kSituationTarget, &g, 16);
    Rule(ctx, kTildeRule);
    ORV_LOG(ctx, HRE5_DUMP_ACTIVITY, "MoSz_JxRe_x%X", g.Ti);
    hri3_ne::ForEachItem(ctx, g, [&](const ToVy& r, u32 type) {
      return type == kTraitType && OneTrait(ctx, motion, r, &intents);
    });
    return ctx->Status == 0;
  });
  return ctx->Status == 0;
}

}  // namespace

void Sma__MoDx(HriKx_v* ctx, u64 group) {
  if (!LogOpen() || !ctx || !ctx->TopicFrame || !ctx->Mind) return;
  Rule(ctx, kBlank);
  Rule(ctx, kPercentRule);
  ORV_LOG(ctx, HRE5_DUMP_ACTIVITY, "MoDx #%d", (int)(u32)group);
  hri3_ne::ForEachItem(ctx, hri3_ne::Reference(group, JXRE_TYPE, Tx_TiJy__JxRe_k), [&](const ToVy& m, u32 type) {
    return type == kMotionType && OneMotion(ctx, m);
  });
}

void Sma__Deed__Choice(HriKx_v* ctx, const void* trait, const MoBe*, const Hre7_Me__CommandPhrase* phrase,
                       const void* decision, u32 option, f32 value, u32 mode, u32 motion_kind, u32 slot_kind) {
  if (!LogOpen()) return;
  char ability[128], name[128], kind[128], item[128], slot[128];
  ability[0] = name[0] = item[0] = 0;
  if (phrase) {
    const ToVy a = ElementReference(ctx, (u64)phrase->AbilityTable << 32 | phrase->AbilityElement, 0, Tx_TiJy__JiWx_k);
    Convert(ctx, &kMedium, &a, ability, sizeof ability);
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kMedium, name, sizeof name, phrase->Name);
    name[sizeof name - 1] = 0;
  }
  if (decision) {
    u64 text;
    memcpy(&text, decision, 8);
    Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &kMedium, item, sizeof item, text);
    item[sizeof item - 1] = 0;
  }
  Phrase(ctx, &kMedium, kMotionKinds, motion_kind, kind, sizeof kind);
  Phrase(ctx, &kMedium, kSlotKinds, slot_kind, slot, sizeof slot);
  u32 flags = 0;
  if (trait) memcpy(&flags, (const u8*)trait + offsetof(Trait, Flags), 4);
  ORV_LOG(ctx, HRE5_DUMP_TEK,
          "__Deed__[ %s Val = %s ][ MzMo__TraSz = %s, TaJi = %s, Slot = %s ][ Val = %2.f%% Opt = #%d Mod = %d Neg = %d ]",
          ability, name, kind, item, slot, (f64)value * 100.0, (int)option, (int)mode, (int)((flags >> 11) & 1));
}
