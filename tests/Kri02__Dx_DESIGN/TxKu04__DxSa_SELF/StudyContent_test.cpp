/*
 * Runs single builder steps of the study build and compares the rows they store with tables
 * written out here. Before fills the lower indexes with reservations, the step then runs on the
 * next free index, and the test reads the stored blocks directly. Death tests give a step a
 * shifted index or call a check out of order, and match the text of the report. Some of them use a
 * fatal handler that prints how many items were stored when the report came, which pins down
 * whether rows are loaded before or after the index check.
 */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BuilderStore.h"
#include "Hri3_Ne.h"
#include "Hrx1_To.h"

namespace orvanta_test {
namespace {

// Each builder runs on a study whose earlier collections are reserved, as
// the build leaves them; `extra` reserves one more to move every index.
class StudyContent : public BuilderStore {
 protected:
  // Study collections start at index 15, so Before(84) reserves 69 of them and the next one made
  // gets 84. With extra set to 1 the next one gets 85, which a step written for 84 must report.
  void Before(u32 first, u32 extra = 0) {
    KriChe__DxSa__Reserve(&Brain, 15, first - 15 + extra);
    ASSERT_EQ(Count(), first + extra);
  }
  const KuTi& Items(u32 index) { return Study(index)->JxKz_KuTi; }
  const KuTi& Groups(u32 index) { return Study(index)->JxRe_KuTi; }
  // Group g (its block may give each group a link after its 16 bytes).
  const JxRe__Ti_t* Group(u32 index, u32 g) {
    return (const JxRe__Ti_t*)(Groups(index).Data + (size_t)g * Groups(index).ElementSize);
  }
  // k is an element index within the whole block, not a position in a group. For grouped
  // collections callers add the group's FirstItem first.
  const u8* Item(u32 index, u32 k) { return Items(index).Data + (size_t)k * Items(index).ElementSize; }
  // Copies the bytes out, so p + at need not be aligned for the type read. The same holds for U64.
  u32 U32(const u8* p, u32 at) {
    u32 v;
    memcpy(&v, p + at, 4);
    return v;
  }
  u64 U64(const u8* p, u32 at) {
    u64 v;
    memcpy(&v, p + at, 8);
    return v;
  }
  // The range is half open: byte `to` is not looked at, and an empty range counts as zero.
  bool ZeroFrom(const u8* p, u32 from, u32 to) {
    for (u32 b = from; b < to; ++b)
      if (p[b]) return false;
    return true;
  }
};

// The report ends the process: checked in a child. This fatal slot tells
// how many items the watched study collection held when the report came.
u32 gWatched;
// Writes to stderr because that is the output EXPECT_DEATH matches. A watched collection that does
// not exist counts as 0 items.
void CountAtReport(int, HriKx_v*, u32 code, u32 sub, const char*, ...) {
  const JxKo__Ti_t* c = Hrx2_Tz__Jx_p(TXKU_STUDY, gWatched);
  fprintf(stderr, "report %u/%u with %u items\n", code, sub, c ? c->JxKz_KuTi.Fo : 0);
}

constexpr u32 kStudy = TXKU_STUDY_BASE;

// ---------------------------------------------------------------------------
// Sound tools.

struct ToolCase {
  // Names must hold at least Items entries, since the test indexes it by row.
  u32 Index, Type, Size, Items;
  const char* Short;
  std::vector<const char*> Names;
};
const ToolCase kToolCases[] = {
    {84, 856, 216, 9, "Speaking Voices",
     {"None", "Self Confirm", "Host Reply", "Alert Warn", "Play Notice", "Self Confirm", "Host Reply", "Alert Warn",
      "Play Notice"}},
    {85, 857, 232, 9, "Wav", {"None", "Use", "Warn", "Problem", "Toggle", "Mode", "Approve", "Attention", "Wait"}},
    {86, 858, 196, 3, "MiNu", {"Cho", "Default Cxp Adapter", "Default Cui Adapter"}},
    {87, 859, 196, 2, "HruGrzSuKySpy", {"None", "Default"}},
    {88, 860, 196, 2, "Envelop", {"None", "Default"}},
    {89, 861, 196, 2, "We", {"None", "Default"}},
    {90, 862, 240, 2, "Hear", {"None", "Default"}},
    {91, 863, 208, 2, "Instrument", {"None", "Default"}},
    {92, 864, 196, 2, "Reverb", {"None", "Default"}},
    {93, 865, 212, 2, "Synth", {"None", "Default"}},
};

// The head every tool row holds (bytes 8-11 and the voices' words apart).
struct Word {
  u32 At, Value;
};
// Four-byte words laid over a zeroed row image. The last one ends at byte 184, inside the smallest
// tool row of 196 bytes. Zero entries state a value that the image already has.
const Word kToolHead[] = {{12, 14337},       {36, 26},         {40, 50},           {44, 263},
                          {88, 0xD1001E00},  {96, 0x04000002}, {100, 0xFFFF0005},  {112, 0},
                          {116, kStudy | 21}, {120, 3},         {124, kStudy | 23}, {148, 35},
                          {156, 36},         {164, 0xFFFFFFFF}, {176, 0x8800},     {180, 0x0001FFFF}};
// Laid over the image after kToolHead, so offset 12 changes from 14337 to 14445 for voices. The
// last word ends at byte 216, which is the full voice row.
const Word kVoiceHead[] = {{12, 14445}, {16, 0},  {20, TXKU_ATTIC_BASE | 15}, {24, 651}, {28, 0x1907},
                           {196, 12},   {200, 15}, {204, kStudy | 20},        {208, 0},  {212, kStudy | 24}};

TEST_F(StudyContent, SoundToolsHoldTheirRowsWithTheSharedHead) {
  Before(84);
  const u32 ability = Hrx1_To__JiWx_wJy(&Brain, 0);
  // Clears whatever the lookup above left in the status, so the check after the step speaks for
  // the step alone.
  Brain.Status = 0;
  JiKwz_Ha__Hrx2_Tz__TxKu_Cha05__SuHru(&Brain);
  ASSERT_EQ(Brain.Status, 0) << All();
  ASSERT_TRUE(FatalRecords().empty());
  EXPECT_EQ(Count(), 97u);
  for (const ToolCase& t : kToolCases) {
    SCOPED_TRACE(t.Short);
    const JxKo__Ti_t* c = Study(t.Index);
    EXPECT_EQ(Name(c->NameRef), t.Short);
    EXPECT_EQ(c->ItemType, t.Type);
    EXPECT_EQ(Items(t.Index).Ta.ElementType, t.Type);
    EXPECT_EQ(Groups(t.Index).Fo, 1u);
    ASSERT_EQ(Items(t.Index).Fo, t.Items);
    EXPECT_EQ(Group(t.Index, 0)->ItemCount, t.Items);
    EXPECT_LE(Group(t.Index, 0)->FirstItem + t.Items, Items(t.Index).Most) << "the group's items are addressable";
    const bool voices = t.Index == 84;
    for (u32 k = 0; k < t.Items; ++k) {
      SCOPED_TRACE(k);
      // The group says where its rows start in the block, so the row is found through FirstItem
      // and not by k alone.
      const u8* item = Item(t.Index, Group(t.Index, 0)->FirstItem + k);
      EXPECT_EQ(Name(U64(item, 0)), t.Names[k]);
      // The name reference takes the first eight bytes of the row, and its upper half is the
      // culture.
      EXPECT_EQ(U32(item, 4), Culture());
      EXPECT_EQ(U32(item, 8), ability);
      std::vector<u8> want(t.Size, 0);
      // The first 12 bytes are copied from the row itself because the name, culture and ability
      // were compared just above. This leaves memcmp to judge the rest of the row, including the
      // bytes that must be zero.
      memcpy(want.data(), item, 12);
      for (const Word& w : kToolHead) memcpy(want.data() + w.At, &w.Value, 4);
      if (voices) {
        for (const Word& w : kVoiceHead) memcpy(want.data() + w.At, &w.Value, 4);
        // The voice number differs from row to row, so it is taken as found here and checked for
        // the nine rows together after the loop.
        want[192] = item[192];
      }
      EXPECT_EQ(memcmp(item, want.data(), t.Size), 0) << "the head and a zero tail";
    }
  }
  // Row 0 has number 0, then the four voices appear twice as 0 to 3: rows 1 to 4 and rows 5 to 8.
  // The voice posts rely on this, taking row n + 1 for text and row n + 5 for values.
  std::vector<u8> voices;
  for (u32 k = 0; k < 9; ++k) voices.push_back(Item(84, Group(84, 0)->FirstItem + k)[192]);
  EXPECT_EQ(voices, (std::vector<u8>{0, 0, 1, 2, 3, 0, 1, 2, 3}));

  // The audio art bank: four empty groups, its descriptor back at {40, 23}.
  EXPECT_EQ(Name(Study(94)->NameRef), "Aud_Art");
  EXPECT_EQ(Groups(94).Fo, 4u);
  for (u32 g = 0; g < 4; ++g) EXPECT_EQ(Group(94, g)->ItemCount, 0u);
  EXPECT_EQ(Items(94).Fo, 0u);
  // The pair {40, 23} in one 64-bit value: 40 is 0x28 in the low half and 23 is 0x17 in the high
  // half.
  EXPECT_EQ(Items(94).Ta.Operation, 0x1700000028ull);
  for (u32 i : {95u, 96u}) {
    EXPECT_EQ(Items(i).Fo, 0u);
    EXPECT_EQ(Study(i)->ItemType, i == 95 ? 404u : 406u);
  }
}

// With one extra reservation the first tool collection lands on 85. The step compares the index it
// got with its constant 84 and must name both constants, the source and the position of the check.
TEST_F(StudyContent, AShiftedToolIndexIsReportedWithItsConstantFileAndLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Before(84, 1);
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        JiKwz_Ha__Hrx2_Tz__TxKu_Cha05__SuHru(&Brain);
      },
      "fatal 87/15:.*\\(\\( HruKeDruPe__Jx \\) & TxVx__TxGeVx__ViBra_qk \\) KrzZe "
      "\\(\\( DxSa__HruKeDruPe__Jx \\) & TxVx__TxGeVx__ViBra_qk \\)\n85 KrzZe 84\n0x55 KrzZe 0x54\n.*"
      "- Va: JiKwz_Ha__Hrx2_Tz__TxKu_Cha05__SuHru\n- ToKz: HruKy01__KeDruPe\n- Gwx: 63\n");
}

// Three rows are offered and two must arrive. The table's stride is sizeof(Row), which differs
// from the 240 bytes of a record, so a loader that mixed them up would miss the second row.
TEST_F(StudyContent, TheTwoRowFormLoadsTwoRowsWhateverTheTableHolds) {
  Before(84);
  struct Row {
    const char* Name;
    u8 Record[240];
  } rows[3] = {{"One", {}}, {"Two", {}}, {"Three", {}}};
  // Marks the last byte of the second record, so the check at the end proves that the full 240
  // bytes were copied.
  rows[1].Record[239] = 9;
  const TaDx items = KriTaDx_SoundToolItems(862);
  const u32 id = KriChe__Jx_Chz__TiHo__Jx_Cap(&Brain, "Hear", "t", "d^HxHo", 862, 240, 3, nullptr,
                                              &KRI_TADX_TOOL_BANK_CONTAINER_GROUPS, &items);
  Hrx2_Tz__Cha__JxRe_JxKz__DruVy__TaBrz_Two(&Brain, Culture(), id, 862, rows, sizeof(Row), 240);
  ASSERT_EQ(Brain.Status, 0) << All();
  ASSERT_EQ(Items(84).Fo, 2u);
  const u8* second = Item(84, Group(84, 0)->FirstItem + 1);
  EXPECT_EQ(Name(U64(second, 0)), "Two");
  EXPECT_EQ(second[239], 9);
}

// ---------------------------------------------------------------------------
// Intents.

struct IntentGroupCase {
  u32 Group, Items;
};
// Groups not listed here must be empty. The listed counts add up to 432, the number of items that
// the test expects in the collection.
const IntentGroupCase kIntentGroups[] = {{2, 73},  {3, 16},  {7, 1},   {9, 11},  {24, 2},  {26, 20}, {27, 10},
                                         {28, 14}, {29, 9},  {34, 73}, {35, 131}, {36, 8}, {37, 64}};

class Intents : public StudyContent {
 protected:
  // The step runs here, so the tests of this fixture just read its result. A failed ASSERT in the
  // set-up keeps the test body from running on a half-built collection.
  void SetUp() override {
    StudyContent::SetUp();
    Before(140);
    JiKwz_Ha__Hrx2_Tz__TxKu_Cha09__MoSz(&Brain);
    ASSERT_EQ(Brain.Status, 0) << All();
    ASSERT_TRUE(FatalRecords().empty());
  }
  const KuTi& Supers() { return Study(140)->JxWy_KuTi; }
  const JxWy__Ti_t* Super(u32 s) { return (const JxWy__Ti_t*)(Supers().Data + (size_t)s * Supers().ElementSize); }
  // k counts within group g. The record is copied out, so the caller holds a value and not a
  // pointer into the block.
  MoSz__Intent_t Row(u32 g, u32 k) {
    MoSz__Intent_t r;
    memcpy(&r, Item(140, Group(140, g)->FirstItem + k), sizeof r);
    return r;
  }
  // Turns a record into bytes so that EXPECT_EQ can compare whole records, fields not named in the
  // test included, and print them when they differ.
  static std::vector<u8> Bytes(const MoSz__Intent_t& r) {
    return std::vector<u8>((const u8*)&r, (const u8*)&r + sizeof r);
  }
  // Builds an expected record. Fields that are not passed stay zero, and the second axis is 27, as
  // the test below requires of each stored intent.
  static MoSz__Intent_t Intent(u32 axis, u32 descriptor, u32 class_flags, u16 channel, u16 second, f32 weight) {
    MoSz__Intent_t r{};
    r.Axis[0] = axis;
    r.Axis[1] = 27;
    r.Descriptor = descriptor;
    r.ClassFlags = class_flags;
    r.Channel = channel;
    r.Second = second;
    r.Weight = weight;
    return r;
  }
};

// The numbers depend on each other: the groups per super-group, 34 + 1 + 2 + 1, make the 38
// groups. A change to one table here usually needs a change to the others.
TEST_F(Intents, TwelveSuperGroupsThirtyEightGroupsAndTheirItems) {
  EXPECT_EQ(Name(Study(140)->NameRef), "Intent");
  EXPECT_EQ(Supers().Fo, 12u);
  EXPECT_EQ(Groups(140).Fo, 38u);
  EXPECT_EQ(Items(140).Fo, 432u);
  std::vector<u32> counts(38, 0);
  for (const IntentGroupCase& g : kIntentGroups) counts[g.Group] = g.Items;
  for (u32 g = 0; g < 38; ++g) EXPECT_EQ(Group(140, g)->ItemCount, counts[g]) << "group " << g;
  // Groups per super-group: 34 classes, then 1, 2, none x5, 1, none x3.
  const u32 per[12] = {34, 1, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  for (u32 s = 0; s < 12; ++s) EXPECT_EQ(Super(s)->GroupCount, per[s]) << "super-group " << s + 1;
  for (u32 k = 0; k < 73; ++k) EXPECT_EQ(Bytes(Row(34, k)), Bytes(Row(2, k))) << "group 34 repeats group 2";
}

TEST_F(Intents, TellingRowsAreByteExact) {
  const struct {
    const char* What;
    u32 Group, Row;
    MoSz__Intent_t Want;
  } cases[] = {
      {"first key", 2, 0, Intent(0, 0x00007012, 0x80, 12, 8, 5.0f)},
      {"joystick", 7, 0, Intent(0, 0x00003022, 7, 4, 0, 0.0f)},
      {"mouse axis", 3, 12, Intent(7, 0x20804022, 0x180, 4, 0, 0.0f)},
  };
  for (const auto& c : cases) EXPECT_EQ(Bytes(Row(c.Group, c.Row)), Bytes(c.Want)) << c.What;
  // Goes through the block from element 0 and not through the groups, so it covers the 432 items
  // whatever group they belong to.
  for (u32 k = 0; k < 432; ++k) {
    const MoSz__Intent_t r = *(const MoSz__Intent_t*)Item(140, k);
    // The OR of the three fields is zero only when each of them is zero.
    EXPECT_EQ(r.Binding[0] | r.Binding[1] | r.DeviceValue, 0u) << "unbound, item " << k;
    EXPECT_EQ(r.Axis[1], 27u);
  }
}

// The link's rule, as the device side applies it: an intent of the device's
// class binds when its channel is below the device's channel count.
u32 Bound(const KuTi& items, u32 device_class, u32 channels) {
  u32 n = 0;
  for (u32 k = 0; k < items.Fo; ++k) {
    const MoSz__Intent_t* r = (const MoSz__Intent_t*)(items.Data + (size_t)k * items.ElementSize);
    // The comparison gives 0 or 1, so n counts the intents that have the right class and a channel
    // in range.
    n += (r->ClassFlags & MOSZ_INTENT_CLASS_MASK) == device_class && r->Channel < channels;
  }
  return n;
}

// The joystick row in group 7 uses channel 4. With 4 channels the test 4 < 4 fails and nothing
// binds. With 5 channels 4 < 5 holds and one intent binds.
TEST_F(Intents, AJoystickBindsItsIntentFromFiveChannels) {
  EXPECT_EQ(Bound(Items(140), MzMo__TraKy__Joy_k, 4), 0u);
  EXPECT_EQ(Bound(Items(140), MzMo__TraKy__Joy_k, 5), 1u);
}

// The class groups must be added in rising order without gaps, because the check compares the
// number of groups so far with the class number. After classes 0 and 1 there are two groups, so
// asking for class 3 is reported as 2 against 3.
TEST_F(StudyContent, AClassGroupOutOfOrderStopsAtItsCheck) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Before(140);
  const u32 id = KriChe__Jx_Chz__TiHo__Jx_Cap(&Brain, "Intent", "t", "d^HxHo", 375, 36, 0,
                                              &KRI_TADX_INTENT_SUPER_GROUPS, &KRI_TADX_INTENT_GROUPS,
                                              &KRI_TADX_INTENT_ITEMS);
  Hrx2_Tz__Cha__JxWy(&Brain, id);
  EXPECT_EQ(KriChe__MoSz__ClassGroup(&Brain, id, 0), 1u);
  EXPECT_EQ(KriChe__MoSz__ClassGroup(&Brain, id, 1), 1u);
  EXPECT_EQ(Groups(140).Fo, 2u);
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        KriChe__MoSz__ClassGroup(&Brain, id, 3);
      },
      "fatal 87/15:.*MoSz__JxKo_v->JxRe_KuTi.Fo_wu KrzZe MzMo__TraKy__MzBuDri_Fz_k\n2 KrzZe 3\n.*"
      "- ToKz: Hrx2_Tz__TxKu04_Cha09__MoSz\n- Gwx: 362\n");
}

// ---------------------------------------------------------------------------
// Preferences and the personal collections.

struct Field {
  // Bytes expected at one offset of a record. Bytes that no field covers must be zero, so an empty
  // field list stands for an all-zero record.
  u32 At;
  std::vector<u8> Value;
};
// Lowest byte first, and bits above the width are dropped: LE(1920, 4) gives 80 07 00 00 in hex.
std::vector<u8> LE(u64 v, u32 width) {
  std::vector<u8> out;
  for (u32 i = 0; i < width; ++i) out.push_back((u8)(v >> (8 * i)));
  return out;
}
// Goes through the bit pattern of the float: F32(1) is 0x3F800000 and gives 00 00 80 3F in hex.
std::vector<u8> F32(f32 f) {
  u32 bits;
  memcpy(&bits, &f, 4);
  return LE(bits, 4);
}

struct PreferenceCase {
  u32 Index, Type, Size;
  const char* Title;
  std::vector<Field> Fields;
};
const PreferenceCase kPreferences[] = {
    {141, 767, 108, "Govern Preferences",
     {{32, LE(1920, 4)}, {36, LE(1080, 4)}, {84, LE(3, 4)}, {88, F32(1)}, {92, F32(15)}, {96, F32(1)},
      {100, F32(5)}, {104, F32(0.5f)}}},
    {142, 656, 4, "Organize Preferences", {}},
    {143, 633, 312, "Communicate Preferences",
     {{2, LE(12, 2)}, {24, LE(0x3FA11570AAD666ADull, 8)}, {32, LE(0x7FFF, 2)}, {34, LE(0x7FFF, 2)},
      {36, LE(25, 2)}, {38, LE(1, 2)}, {40, LE(5, 4)}, {44, LE(kStudy | 137, 4)}}},
    {144, 665, 32, "Simulate Preferences",
     {{0, LE(4, 4)}, {4, LE(kStudy | 133, 4)}, {8, LE(1, 4)}, {12, LE(kStudy | 133, 4)}, {17, {1}},
      {18, {0xFF, 0x7F, 0x99, 0x19, 0xFF, 0x7F, 0x66, 0x66, 0xFF, 0x1F, 0xFF, 0x7F, 0xFF, 0x7F}}}},
    {145, 642, 24, "Zeruravar Preferences", {{16, LE(10800, 2)}, {18, {127}}}},
    {146, 690, 4, "Calcuate Preferences", {}},
    {147, 707, 40, "Daredadiriv Preferences",
     {{14, LE(2, 2)}, {16, LE(0xBFFF, 2)}, {18, LE(0xFFFF, 2)}, {20, LE(0xFFFF, 2)}, {22, LE(0xFFFF, 2)}}},
    {148, 733, 104, "Spatialize Preferences",
     {{8, {0x3F, 0x3F, 0x3F, 0x3F}}, {12, {0x7F, 0x7F, 0x7F, 0x7F}}, {16, {0xC0, 0xC0, 0xC0, 0xC0}},
      {20, {0xFF, 0xFF, 0xFF, 0xFF}}, {84, {0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F, 0xFF, 0x7F}},
      {96, LE(5000, 2)}, {100, LE(0x7F7F, 2)}}},
};

// The two steps run in build order, since the second needs the index that the first leaves. Eight
// preference collections take 141 to 148 and five personal ones take 149 to 153, so the count ends
// at 154.
TEST_F(StudyContent, PreferencesHoldFourEqualRecordsAndThePersonalOneEmptyEach) {
  Before(141);
  JiKwz_Ha__Hrx2_Tz__TxKu_Cha10__KeKri(&Brain);
  JiKwz_Ha__Hrx2_Tz__TxKu_Cha11__JeDo(&Brain);
  ASSERT_EQ(Brain.Status, 0) << All();
  ASSERT_TRUE(FatalRecords().empty());
  EXPECT_EQ(Count(), 154u);
  for (const PreferenceCase& p : kPreferences) {
    SCOPED_TRACE(p.Title);
    EXPECT_EQ(Study(p.Index)->ItemType, p.Type);
    EXPECT_EQ(Items(p.Index).Fo, 4u);
    // The capacity equals the item count, so these collections are full as soon as they are built.
    EXPECT_EQ(Items(p.Index).Most, 4u);
    std::vector<u8> want(p.Size, 0);
    for (const Field& f : p.Fields) memcpy(want.data() + f.At, f.Value.data(), f.Value.size());
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(memcmp(Item(p.Index, k), want.data(), p.Size), 0) << "record " << k;
  }
  const struct {
    u32 Index, Type, Size;
  } personal[] = {{149, 319, 184}, {150, 318, 240}, {151, 167, 16}, {152, 640, 176}, {153, 581, 112}};
  for (const auto& c : personal) {
    SCOPED_TRACE(c.Index);
    EXPECT_EQ(Study(c.Index)->ItemType, c.Type);
    ASSERT_EQ(Items(c.Index).Fo, 1u);
    EXPECT_TRUE(ZeroFrom(Item(c.Index, 0), 0, c.Size));
  }
  EXPECT_EQ(Name(Study(149)->NameRef), "Contacts");
}

// The step is run twice, in two children. The first run shows the report with 150 against 149, the
// second that the contact record was already stored when the report came.
TEST_F(StudyContent, AShiftedContactsIndexIsReportedAfterItsRecordIsIn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Before(149, 1);
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        JiKwz_Ha__Hrx2_Tz__TxKu_Cha11__JeDo(&Brain);
      },
      "fatal 87/15:.*\\(\\( KeDz__Jx \\) & TxVx__TxGeVx__ViBra_qk \\) KrzZe "
      "\\(\\( DxSa__KeDz__Jx \\) & TxVx__TxGeVx__ViBra_qk \\)\n150 KrzZe 149\n.*"
      "- ToKz: Hrx2_Tz__TxKu04_Cha11__JeDo\n- Gwx: 24\n");
  // The shifted collection sits at 150, so that is the one to watch. It is set outside the death
  // statement because the child runs the test body again up to that statement.
  gWatched = 150;
  EXPECT_DEATH(
      {
        Launch.Fatal = CountAtReport;
        JiKwz_Ha__Hrx2_Tz__TxKu_Cha11__JeDo(&Brain);
      },
      "report 87/15 with 1 items\n");
}

// ---------------------------------------------------------------------------
// Bookmarks, interests, saved messages, swatches and info mappings.

TEST_F(StudyContent, BookmarksAreSeventyTwoNamedZeroRecords) {
  Before(154);
  JiKwz_Ha__Hrx2_Tz__TxKu_Cha12__KuRi(&Brain);
  ASSERT_EQ(Brain.Status, 0) << All();
  ASSERT_TRUE(FatalRecords().empty());
  EXPECT_EQ(Name(Study(154)->NameRef), "Bookmarks");
  EXPECT_EQ(Groups(154).Fo, 0u) << "ungrouped";
  ASSERT_EQ(Items(154).Fo, 72u);
  const struct {
    u32 Row;
    const char* Name;
  } some[] = {{0, " Control "}, {1, "Image Search"}, {15, "Netflix"}, {71, "PC Windows 3.0"}};
  for (const auto& s : some) EXPECT_EQ(Name(U64(Item(154, s.Row), 0)), s.Name);
  // The entry's three parts: the title and the address are there too.
  const auto part = [&](u32 k, u64 form) {
    // The returned length includes the closing zero, hence n - 1, and 0 becomes an empty string.
    const Hre7_Me__TextView view = Hre7_Me__View(form);
    std::string out(512, '\0');
    const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(&Brain, &view, out.data(), (u32)out.size(), U64(Item(154, k), 0));
    out.resize(n ? n - 1 : 0);
    return out;
  };
  constexpr u64 kTitle = 0x100005001ull, kAddress = 0x100009001ull;
  EXPECT_EQ(part(0, kTitle), " Control   PanZoom ");
  EXPECT_EQ(part(0, kAddress), "about:blank");
  for (u32 k = 1; k < 72; ++k) {
    // rfind with position 0 tries only the start of the text, so this tests for a prefix. Titles
    // begin with the short name and three spaces. Row 0 is compared in full above and left out
    // here, as its title and address do not follow this pattern.
    EXPECT_EQ(part(k, kTitle).rfind(Name(U64(Item(154, k), 0)) + "   ", 0), 0u) << "row " << k;
    EXPECT_EQ(part(k, kAddress).rfind("https://example.org/", 0), 0u) << "row " << k;
  }
  for (u32 k = 0; k < 72; ++k) {
    // The upper 32 bits of the name reference hold the culture.
    EXPECT_EQ(U64(Item(154, k), 0) >> 32, Culture()) << "named in the culture, item " << k;
    EXPECT_TRUE(ZeroFrom(Item(154, k), 8, 406)) << "item " << k;
  }
}

TEST_F(StudyContent, InterestsMessagesSwatchesAndInfoMapping) {
  Before(182);
  JiKwz_Ha__Hrx2_Tz__TxKu_Cha14__DruSmz(&Brain);
  ASSERT_EQ(Brain.Status, 0) << All();
  ASSERT_TRUE(FatalRecords().empty());
  EXPECT_EQ(Count(), DXSA_COLLECTION_COUNT);

  ASSERT_EQ(Items(182).Fo, 16u);
  for (u32 i = 0; i < 16; ++i) {
    // The first field runs from 16 for interest 0 to 31 for interest 15, while the other fields
    // stay the same.
    const ToVy want{16 + i, kStudy | 98, {868, 7}};
    EXPECT_EQ(memcmp(Item(182, i), &want, 16), 0) << "interest " << i;
  }

  ASSERT_EQ(Items(183).Fo, 122u);
  std::vector<std::string> messages;
  for (u32 k = 0; k < 122; ++k) messages.push_back(Name(U64(Item(183, k), 0)));
  // A sample of the 122 texts, looked up anywhere in the list, so their order is not tested here.
  for (const char* t : {"Title", "Body", "Tags", "Notes", "Toolbar:", "#0", "#9", "Modifier_1", "Modifier_8",
                        "Color Tint", "Challenges ahead:", "* START TYPING HERE *..."})
    EXPECT_NE(std::find(messages.begin(), messages.end(), t), messages.end()) << t;

  // Ten swatches of four bytes each. Swatch i starts at byte 4 * i, so swatch 9 is the last four
  // bytes, 255 each.
  const u8 swatches[40] = {0,   0,   255, 0,   153, 102, 51,  0,   0,   255, 255, 0,   0,   255,
                           0,   0,   255, 0,   255, 0,   255, 128, 0,   255, 128, 0,   128, 255,
                           255, 0,   0,   255, 255, 255, 0,   255, 255, 255, 255, 255};
  ASSERT_EQ(Items(184).Fo, 10u);
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(memcmp(Item(184, i), swatches + 4 * i, 4), 0) << "swatch " << i;

  ASSERT_EQ(Items(185).Fo, 8u);
  // A mapping row has 96 bytes. In row 0 the subject fills bytes 16 to 31 and the target 32 to 47,
  // with zeros before and after. The other seven rows are entirely zero.
  const ToVy subject{0, 0x400035, {711, 0x8907}}, target{5, kStudy | 29, {775, 0x507}};
  EXPECT_EQ(memcmp(Item(185, 0) + 16, &subject, 16), 0);
  EXPECT_EQ(memcmp(Item(185, 0) + 32, &target, 16), 0);
  EXPECT_TRUE(ZeroFrom(Item(185, 0), 0, 16));
  EXPECT_TRUE(ZeroFrom(Item(185, 0), 48, 96));
  for (u32 i = 1; i < 8; ++i) EXPECT_TRUE(ZeroFrom(Item(185, i), 0, 96)) << "mapping " << i;
}

// The extra reservation moves the messages from 183 to 184. The first run must report with 122
// items present, which means the rows are loaded before the index is checked. Moving the check
// ahead of the load would change that count and fail here. The second run checks the numbers and
// the place named in the report.
TEST_F(StudyContent, SavedMessagesAreCheckedOnlyAfterTheirRowsAreIn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Before(182, 1);
  gWatched = 184;
  EXPECT_DEATH(
      {
        Launch.Fatal = CountAtReport;
        JiKwz_Ha__Hrx2_Tz__TxKu_Cha14__DruSmz(&Brain);
      },
      "report 87/15 with 122 items\n");
  EXPECT_DEATH(
      {
        Launch.Fatal = PrintFatal;
        JiKwz_Ha__Hrx2_Tz__TxKu_Cha14__DruSmz(&Brain);
      },
      "fatal 87/15:.*\n184 KrzZe 183\n.*- ToKz: Hrx2_Tz__TxKu04_Cha14__DruSmz\n- Gwx: 388\n");
}

}  // namespace
}  // namespace orvanta_test
