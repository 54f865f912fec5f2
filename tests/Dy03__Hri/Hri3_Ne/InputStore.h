// The runtime store with what the input devices and their bindings read: the
// device table 0x40002E, the study's intents (one group per device class) and
// communicate preferences (element 0 +40: the active device list), and in the
// study a list of profile entries whose super-groups hold binding groups, a
// device's channel records, targets, stored plans and one response curve.
// Every record is written in place; the walks, gates and plan runs are the
// system's own.
#pragma once

#include <string.h>

#include <type_traits>
#include <vector>

#include "Hra1_Mz.h"
#include "Hri3_Ne.h"
#include "Hro0_Bri.h"
#include "Hrz5_Ki.h"
#include "RuntimeStore.h"

namespace orvanta_test {

class InputStore : public RuntimeStore {
 protected:
  static constexpr u32 S = TXKU_STUDY;
  static constexpr u32 kIntents = 140, kPreferences = 143;
  static constexpr u32 kProfiles = 160, kBindings = 161, kChannels = 162, kTargets = 163, kPlans = 164,
                       kCurves = 165;
  static constexpr u32 kRoom = 32;  // items and groups each grouped collection can take
  static constexpr u32 kSuperRoom = 4;  // groups a super-group can take
  // Recording cells (42, 8) to (42, 11): each run appends its column.
  static constexpr u32 kPlanRow = 42, kPlanColumn = 8, kPlanColumns = 4;

  void SetUp() override {
    RuntimeStore::SetUp();
    if (HasFatalFailure()) return;
    Ctx = MindBrain(1);
    ASSERT_NE(MakeCollection(1, TxVx_Index(MZMO_TABLE), MZMO_TYPE, sizeof(Hra5_Ka__MzMo_t), 2, 0), nullptr);
    memset(Record(1, TxVx_Index(MZMO_TABLE), 0), 0, 2 * sizeof(Hra5_Ka__MzMo_t));
    ASSERT_NE(MakeCollection(S, kPreferences, 733, 104, 1, 0), nullptr);
    memset(Item(kPreferences, 0), 0, 104);
    Grouped(kIntents, MOSZ_INTENT_TYPE, sizeof(MoSz__Intent_t), MzMo__TraKy__Count);
    Grouped(kProfiles, MZMO_PROFILE_TYPE, sizeof(MzMo__Profile_t), 1);
    Grouped(kBindings, MOSZ_INTENT_TYPE, sizeof(MoSz__Intent_t), 0);
    MakeSuperGroups(kBindings);
    Plain(kChannels, MOBE_TYPE, sizeof(MoBe), MOBE_SUMMARIES + 8);
    for (u32 i = 0; i < MOBE_SUMMARIES + 8; ++i) Channel(i)->Index = (i16)i;
    Plain(kTargets, 900, 64, 4);
    Plain(kPlans, 578, sizeof(Hrz5_Ki__WzSz_t), 8);
    Plain(kCurves, 901, sizeof(Hro0_Bri__KeyCurve), 1);
    // Level 1 wherever the position is past 0: 0 only when read at its start.
    Hro0_Bri__KeyCurve flat{{0, 255, 0, 255, 0, 255, 0, 255}, 0, 0};
    memcpy(Item(kCurves, 0), &flat, sizeof flat);
    Runs.clear();
    Cell(kPlanRow, kPlanColumn, Note<0>);
    Cell(kPlanRow, kPlanColumn + 1, Note<1>);
    Cell(kPlanRow, kPlanColumn + 2, Note<2>);
    Cell(kPlanRow, kPlanColumn + 3, Note<3>);
  }

  u8* Item(u32 c, u32 i) {
    const KuTi& items = Collection(S, c)->JxKz_KuTi;
    return items.Data + (size_t)i * items.ElementSize;
  }
  static u32 Id(u32 c) { return TxVx_Make(S, c); }
  static u64 Element(u32 c, u32 i) { return (u64)Id(c) << 32 | i; }

  // An ungrouped collection of n zeroed items.
  void Plain(u32 c, u32 type, u32 size, u32 n) {
    ASSERT_NE(MakeCollection(S, c, type, size, n, 0), nullptr);
    memset(Item(c, 0), 0, (size_t)size * n);
  }
  // A grouped collection with room for more items and groups than it holds:
  // `groups` empty groups, no items.
  void Grouped(u32 c, u32 type, u32 size, u32 groups) {
    JxKo__Ti_t* jx = MakeCollection(S, c, type, size, kRoom * 4, kRoom * 4, 0x20);
    ASSERT_NE(jx, nullptr);
    memset(jx->JxKz_KuTi.Data, 0, (size_t)size * kRoom * 4);
    jx->JxKz_KuTi.Fo = jx->JxKz_KuTi.Most = 0;
    for (u32 g = 0; g < kRoom * 4; ++g) ((JxRe__Ti_t*)jx->JxRe_KuTi.Data)[g] = {0xFFFFFFFF, 0, 0, 0};
    jx->JxRe_KuTi.Fo = jx->JxRe_KuTi.Most = groups;
  }
  // Super-groups over the groups of c: the groups become a grouped block
  // themselves, as the store lays a collection with super-groups.
  void MakeSuperGroups(u32 c) {
    JxKo__Ti_t* jx = Collection(S, c);
    const u32 groups = jx->JxRe_KuTi.Fo;
    Block(&jx->JxRe_KuTi, Id(c), JXRE_TYPE, Tx_TiJy__JxRe_k, sizeof(JxRe__Ti_t), kRoom * 4, 0x60, 1);
    for (u32 g = 0; g < kRoom * 4; ++g) *GroupOf(c, g) = {0xFFFFFFFF, 0, 0, 0};
    jx->JxRe_KuTi.Fo = jx->JxRe_KuTi.Most = groups;
    Block(&jx->JxWy_KuTi, Id(c), JXWY_TYPE, Tx_TiJy__JxWy_k, sizeof(JxWy__Ti_t), kRoom, 0x40, 0);
    memset(jx->JxWy_KuTi.Data, 0, sizeof(JxWy__Ti_t) * kRoom);
    jx->JxWy_KuTi.Fo = jx->JxWy_KuTi.Most = 0;
  }
  void Block(KuTi* b, u32 id, u32 type, u32 kind, u32 size, u32 capacity, u8 layout_bits, u8 strategy) {
    TaDx layout{};
    layout.ElementType = type;
    layout.KindWord = kind;
    layout.LayoutBits = layout_bits;
    layout.Strategy = strategy;
    const KuTi__Pair pair{id, kind};
    ASSERT_EQ(KuTi__Chz_Yz(&Brain, b, &pair, KUTI_FLAGS_PACKAGE, size, 0, capacity, &layout, 1), 0u);
  }
  JxRe__Ti_t* GroupOf(u32 c, u32 g) { return (JxRe__Ti_t*)Collection(S, c)->JxRe_KuTi.Data + g; }
  JxWy__Ti_t* SuperOf(u32 c, u32 s) { return (JxWy__Ti_t*)Collection(S, c)->JxWy_KuTi.Data + s; }

  // Appends an item to group g of collection c (only the last group filled
  // may grow): its index. The store pads an element to 8 bytes (a 36-byte
  // binding takes 40), so only the record's own bytes are copied; the
  // padding stays as the collection was zeroed.
  template <class T>
  u32 Append(u32 c, u32 group, const T& record) {
    KuTi& items = Collection(S, c)->JxKz_KuTi;
    static_assert(std::is_trivially_copyable_v<T>);
    EXPECT_LE(sizeof record, items.ElementSize);
    const u32 i = items.Fo;
    memcpy(Item(c, i), &record, sizeof record < items.ElementSize ? sizeof record : items.ElementSize);
    items.Fo = items.Most = i + 1;
    JxRe__Ti_t* g = GroupOf(c, group);
    if (g->ItemCount == 0) g->FirstItem = i;
    g->ItemCount++;
    return i;
  }
  // Opens group g of c (groups must be opened in order).
  void OpenGroup(u32 c, u32 g) {
    KuTi& groups = Collection(S, c)->JxRe_KuTi;
    for (u32 k = groups.Fo; k <= g; ++k) *GroupOf(c, k) = {0xFFFFFFFF, 0, 0, 0};
    if (groups.Fo <= g) groups.Fo = groups.Most = g + 1;
  }
  // A new super-group of the binding collection over `count` new groups,
  // each holding the given bindings: the super-group's element.
  u64 Bindings(const std::vector<std::vector<MoSz__Intent_t>>& groups) {
    KuTi& supers = Collection(S, kBindings)->JxWy_KuTi;
    const u32 s = supers.Fo;
    // Each super-group has room for kSuperRoom groups, so that one may grow
    // wherever it lies.
    const u32 first = s * kSuperRoom;
    for (u32 k = 0; k < groups.size(); ++k) {
      OpenGroup(kBindings, first + k);
      for (const MoSz__Intent_t& b : groups[k]) Append(kBindings, first + k, b);
    }
    *SuperOf(kBindings, s) = {first, (u32)groups.size(), kSuperRoom, 0};
    supers.Fo = supers.Most = s + 1;
    return Element(kBindings, s);
  }
  // A profile entry in the list (group 0 of the profiles) over a super-group,
  // with target slot s = {targets, index s}.
  u32 Profile(u64 super_group) {
    MzMo__Profile_t e{};
    e.SuperGroup = super_group;
    for (u32 s = 0; s < 4; ++s) e.Targets[s][0] = s, e.Targets[s][1] = Id(kTargets);
    return Append(kProfiles, 0, e);
  }
  // Target t's plan slot k names stored plan p, which runs (row, column).
  void Plan(u32 t, u32 k, u32 p, u32 column, u32 row = kPlanRow) {
    ASSERT_LT(p, 8u);
    const u32 ref[2] = {p, Id(kPlans)};
    memcpy(Item(kTargets, t) + 16 + 8 * k, ref, 8);
    Hrz5_Ki__WzSz_t* plan = (Hrz5_Ki__WzSz_t*)Item(kPlans, p);
    plan->Row = row;
    plan->Column = column;
  }
  // A binding on channel record `index` of the fixture device.
  static MoSz__Intent_t Binding(u32 word, u32 index, f32 factor = 1) {
    MoSz__Intent_t b{};
    b.BindingWord = word;
    b.Factor = factor;
    b.ChannelRef[0] = index;
    b.ChannelRef[1] = Id(kChannels);
    b.Curve[0] = 0;
    b.Curve[1] = Id(kCurves);
    return b;
  }
  MoBe* Channel(u32 i) { return (MoBe*)Item(kChannels, i); }
  // Empties the profile list and the bindings, and forgets the runs.
  void ClearProfiles() {
    for (u32 c : {kProfiles, kBindings}) Collection(S, c)->JxKz_KuTi.Fo = Collection(S, c)->JxKz_KuTi.Most = 0;
    *GroupOf(kProfiles, 0) = {0xFFFFFFFF, 0, 0, 0};
    Collection(S, kBindings)->JxRe_KuTi.Fo = Collection(S, kBindings)->JxRe_KuTi.Most = 0;
    Collection(S, kBindings)->JxWy_KuTi.Fo = Collection(S, kBindings)->JxWy_KuTi.Most = 0;
    Runs.clear();
  }
  // Makes the profile list the active device list.
  void Activate() {
    const u64 list = Element(kProfiles, 0);
    memcpy(Item(kPreferences, 0) + 40, &list, 8);
  }
  // Runs the binding pass once.
  void Pass() {
    Ctx->Status = 0;
    Hrx5_Ji__JiWxTra__TxTi__Gru(Ctx, 42, 1);
  }

  HriKx_v* Ctx = nullptr;
  static inline std::vector<u32> Runs;  // the recording cells' columns, in run order
  template <u32 K>
  static u64 Note(HriKx_v*) {
    Runs.push_back(kPlanColumn + K);
    return 0;
  }
};

}  // namespace orvanta_test
