// The time-cycle hooks, the voice posts and the pulse on a brain with a mind,
// with the operations they run replaced by recording cells.
#include <gtest/gtest.h>

#include <string.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Hri1_Sz.h"
#include "Hru5_Smz.h"
#include "Hrx5_Ji.h"
#include "RuntimeStore.h"
#include "TextValues.h"

using namespace orvanta_test;

namespace {

// What an operation saw in its current slot. The fields are copied while it runs, because the slot
// can be popped or reused before the test looks.
struct Call {
  u32 Row, Column, SlotType, Kind;
  ToVy Reference;
  void* Data;
};
std::mutex gCallsLock;
std::vector<Call> gCalls;
std::atomic<u32> gZeroRuns{0};
// Plain, not atomic, so it has to be set before the writer threads start.
bool gPopOnZero = false;

// One function per table cell. It records the slot the caller made current and returns 0x70 plus
// the column, so a test can tell whose result came back: 0x70 from (7,0), 0x8A from (7,26).
template <u32 R, u32 C>
u64 Recorded(HriKx_v* ctx) {
  const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot);
  if (R == 7 && C == 0) {
    gZeroRuns++;
    if (gPopOnZero) {  // the threads' posts: keep the stack from growing
      // A voice post leaves its pushed slot on the stack, so thousands of posts would fill it.
      // This drops that slot and skips the recording too.
      ctx->TopicFrame->NextFree--;
      return 0x70;
    }
  }
  std::lock_guard<std::mutex> hold(gCallsLock);
  gCalls.push_back({R, C, Hri1_Sz__JzSpy__Jy_wu(s), s->Kind, s->Reference, s->Data});
  return 0x70 + C;
}

// The package number sits above the low 22 bits of the id and the collection index below, so this
// is collection 20 of package 5.
constexpr u32 kTexts = 20, kTextId = (5u << 22) | kTexts;
constexpr u32 kVoiceTexts = 15;  // attic box 15

class Voice : public RuntimeStore {
 protected:
  HriKx_v* B = nullptr;

  void SetUp() override {
    RuntimeStore::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only; without this check the
    // setup would go on with an incomplete store.
    if (HasFatalFailure()) return;
    B = MindBrain(2);
    B->Status = 0;
    gCalls.clear();
    gZeroRuns = 0;
    gPopOnZero = false;
    Cell(7, 0, Recorded<7, 0>);
    Cell(7, 4, Recorded<7, 4>);
    Cell(7, 5, Recorded<7, 5>);
    Cell(7, 17, Recorded<7, 17>);
    Cell(7, 18, Recorded<7, 18>);
    Cell(7, 25, Recorded<7, 25>);
    Cell(7, 26, Recorded<7, 26>);
    // Cell (4,1) is recorded as well, since it is what runs when a slot has the wrong type.
    Cell(4, 1, Recorded<4, 1>);
    SyKi_l.Flags = 0;
  }

  // The study store with the voice record table: 8 items of type 856.
  JxKo__Ti_t* MakeVoiceRecords(u32 item_type = HRU5_VOICE_TYPE) {
    MakePackage(TXKU_STUDY);
    TxKu__Header* h = Package(TXKU_STUDY);
    const KuTi__Pair pair{TxVx_Make(TXKU_STUDY, 1), Tx_TiJy__JxKz_k};
    // The voice table is collection 84, so the study store's collection table is first enlarged to
    // 96 entries.
    EXPECT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &h->Collections, 96, &pair), 0u);
    // Clears the added entries only; the first kCollections are already in use.
    memset(h->Collections.Data + kCollections * sizeof(JxKo__Ti_t), 0, (96 - kCollections) * sizeof(JxKo__Ti_t));
    h->Collections.Most = h->Collections.Fo = 96;
    // Collection 1 describes the collection table itself, so it needs the same block as the
    // header. Enlarging can move the data, and a stale copy would point at the old memory.
    Collection(TXKU_STUDY, 1)->JxKz_KuTi = h->Collections;
    JxKo__Ti_t* jx = MakeCollection(TXKU_STUDY, 84, HRU5_VOICE_TYPE, HRU5_VOICE_ITEM_BYTES, 8, 0);
    if (jx) {
      memset(jx->JxKz_KuTi.Data, 0, 8 * HRU5_VOICE_ITEM_BYTES);
      // Set after the table is made, so that passing 0 gives a table with valid memory that still
      // counts as uninitialised.
      jx->ItemType = item_type;
    }
    return jx;
  }

  // The voice text: item 0 of attic box 15 names a text of room 64.
  u64 MakeVoiceText() {
    JxKo__Ti_t* texts = MakeCollection(5, kTexts, DRUVY_ITEM_TYPE, 1, 0, 1);
    texts->JxRe_KuTi.Most = texts->JxRe_KuTi.Fo = 0;
    u64 reference = DruVy_Make(kTextId, 0);
    // The reference is passed by address, so it is copied into the voice item only after this call
    // has finished with it.
    EXPECT_EQ(Hrx2_Tz__DruVy__Cha__BraHiSpo_Utf8(&Brain, &reference, "start", 64), 0u);
    MakePackage(TXKU_ATTIC);
    JxKo__Ti_t* voice = MakeCollection(TXKU_ATTIC, kVoiceTexts, 900, 80, 1, 0);
    memset(voice->JxKz_KuTi.Data, 0, 80);
    memcpy(voice->JxKz_KuTi.Data + HRU5_TEXT_REFERENCE_AT, &reference, 8);
    return reference;
  }

  std::string Show(HriKx_v* ctx, u64 reference) {
    const Hre7_Me__TextView view = Hre7_Me__View(0x1000FF001ull);
    char out[256];
    const u32 n = Hre7_Me__Utf8_ChyDruVy__Fo_wu(ctx, &view, out, sizeof out, reference);
    // The count includes the terminator: "hello voice" gives 12 and becomes 11 characters. A count
    // of 0 gives an empty string, which also keeps n - 1 from wrapping.
    return n ? std::string(out, n - 1) : std::string();
  }

  std::vector<std::pair<u32, u32>> Verbs() {
    std::vector<std::pair<u32, u32>> v;
    for (const Call& c : gCalls) v.emplace_back(c.Row, c.Column);
    return v;
  }
};

TEST_F(Voice, HooksRunNothingWithoutTheFlag) {
  const u16 free_before = B->TopicFrame->NextFree;
  EXPECT_EQ(Hru__SyBri__YoMo(B), 0u);
  EXPECT_EQ(Hru__SyBri__YoMu(B), 0u);
  Hru__SyBri__Ya(B);
  Hru__SyBri__Yi(B);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(B->TopicFrame->NextFree, free_before);
  EXPECT_EQ(B->Status, 0);
}

TEST_F(Voice, PauseAndResumeRunTheirOperationsOnATypedValue) {
  SyKi_l.Flags = HRU5_HOOK_FLAG;
  const struct {
    u64 (*Hook)(HriKx_v*);
    // Resume runs the counterparts in reverse order: 25, 17, 4 on pause and 5, 18, 26 on resume.
    // The hooks return the last result, 0x74 and 0x8A.
    std::vector<std::pair<u32, u32>> Verbs;
  } kCases[] = {{Hru__SyBri__YoMo, {{7, 25}, {7, 17}, {7, 4}}}, {Hru__SyBri__YoMu, {{7, 5}, {7, 18}, {7, 26}}}};
  for (const auto& c : kCases) {
    gCalls.clear();
    EXPECT_EQ(c.Hook(B), 0x70u + c.Verbs.back().second) << "the last operation's result";
    EXPECT_EQ(Verbs(), c.Verbs);
    for (const Call& call : gCalls) EXPECT_EQ(call.SlotType, HRU5_HOOK_TYPE);
    EXPECT_EQ(B->Status, 0);
  }
}

// However often the system pauses and resumes, and whatever the operations
// leave pushed, each hook hands the working stack back as it found it.
TEST_F(Voice, PauseAndResumeLeaveTheStackAsTheyFoundIt) {
  SyKi_l.Flags = HRU5_HOOK_FLAG;
  // This operation pushes a slot and never pops it, so the stack can come back level only if the
  // hook itself restores it.
  Cell(7, 17, [](HriKx_v* ctx) -> u64 {
    Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, HRU5_HOOK_TYPE, nullptr);
    return 0;
  });
  // A non-zero current slot tells a real restore from a plain reset to 0.
  B->TopicFrame->CurrentSlot = 4;
  const JzNz__Ti_t before = *B->TopicFrame;
  for (int round = 0; round < 50; ++round) {
    Hru__SyBri__YoMo(B);
    Hru__SyBri__YoMu(B);
    ASSERT_EQ(B->TopicFrame->NextFree, before.NextFree) << "round " << round;
    ASSERT_EQ(B->TopicFrame->DataUsed, before.DataUsed) << "round " << round;
    ASSERT_EQ(B->TopicFrame->CurrentSlot, before.CurrentSlot) << "round " << round;
  }
  EXPECT_EQ(B->Status, 0);
}

TEST_F(Voice, AFailedPushIsAWrongSlotType) {
  SyKi_l.Flags = HRU5_HOOK_FLAG;
  B->TopicFrame->NextFree = kSlotNone;  // the stack is full
  Hru__SyBri__YoMo(B);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(B->TopicFrame->CurrentSlot, 0);
  ASSERT_FALSE(gCalls.empty());
  EXPECT_EQ(Verbs().back(), std::make_pair(4u, 1u));
  // After a failed push there is no typed slot for the hook operations to work on, so only the row
  // 4 error cell may run.
  for (const Call& c : gCalls) EXPECT_EQ(c.Row, 4u) << "no hook operation ran";
}

TEST_F(Voice, ValuePostWritesItemIndexPlusFiveAndCountsPastZero) {
  JxKo__Ti_t* jx = MakeVoiceRecords();
  ASSERT_NE(jx, nullptr);
  u8* items = jx->JxKz_KuTi.Data;
  // Post index 0 goes to item 5, whose counter is started at its highest value to force the wrap.
  // Zero is skipped, as with the signal records' change counter.
  const u16 full = 0xFFFF;
  memcpy(items + 5 * HRU5_VOICE_ITEM_BYTES + HRU5_COUNTER_AT, &full, 2);
  u8 value[16];
  for (u32 i = 0; i < 16; ++i) value[i] = (u8)(0xA0 + i);
  EXPECT_EQ(HruKeDruPe__DruKz__VOC_TXT(B, 0, value), 0x70u);
  u16 counter;
  memcpy(&counter, items + 5 * HRU5_VOICE_ITEM_BYTES + HRU5_COUNTER_AT, 2);
  EXPECT_EQ(counter, 1u) << "65,535 is followed by 1";
  EXPECT_EQ(memcmp(items + 5 * HRU5_VOICE_ITEM_BYTES + HRU5_VALUE_AT, value, 16), 0);
  // Each value begins with 0xA0, so a zero first byte shows the item wasn't written.
  for (u32 i = 0; i < 8; ++i)
    if (i != 5) EXPECT_EQ(items[i * HRU5_VOICE_ITEM_BYTES + HRU5_VALUE_AT], 0) << "item " << i;
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(Verbs()[0], std::make_pair(7u, 0u));
  EXPECT_EQ(gCalls[0].Kind, 2u);
  EXPECT_EQ(gCalls[0].Reference.Ti, 5u);
  EXPECT_EQ(gCalls[0].Reference.TxVx, HRU5_VOICE_RECORDS);
  EXPECT_EQ(gCalls[0].Reference.Brz_NoVy.TiNy_wJy, HRU5_VOICE_TYPE);
  EXPECT_EQ(gCalls[0].Reference.Brz_NoVy.KiTo_q, 7u);
  // The slot's data pointer leads straight into the table, so the operation sees the value the
  // post has just stored.
  EXPECT_EQ(gCalls[0].Data, items + 5 * HRU5_VOICE_ITEM_BYTES) << "resolved to the item";
  // Index 2 reaches item 7, the last of the 8; its counter goes from 0 to 1.
  HruKeDruPe__DruKz__VOC_TXT(B, 2, value);
  memcpy(&counter, items + 7 * HRU5_VOICE_ITEM_BYTES + HRU5_COUNTER_AT, 2);
  EXPECT_EQ(counter, 1u);
  EXPECT_EQ(B->GateSlots[YXTO_C3], nullptr);
}

TEST_F(Voice, AMissingOrUninitialisedTableIsSkippedButThePostGoesOn) {
  u8 value[16] = {1};
  // No voice table in the study store: it cannot be opened; the reference goes unresolved
  // (resolving it would end in the store's fatal report).
  FatalRecords().clear();
  EXPECT_EQ(HruKeDruPe__DruKz__VOC_TXT(B, 1, value), 0x70u);
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].Reference.Ti, 6u);
  EXPECT_EQ(gCalls[0].Kind, 2u);
  EXPECT_TRUE(FatalRecords().empty()) << FatalRecords()[0].Text;
  // Made but not initialised (item type 0): nothing written.
  JxKo__Ti_t* jx = MakeVoiceRecords(0);
  ASSERT_NE(jx, nullptr);
  HruKeDruPe__DruKz__VOC_TXT(B, 1, value);
  // Index 1 would write item 6. The table's memory is there, so it is the item type of 0 alone
  // that stops the write.
  EXPECT_EQ(jx->JxKz_KuTi.Data[6 * HRU5_VOICE_ITEM_BYTES + HRU5_VALUE_AT], 0);
  EXPECT_EQ(gCalls.size(), 2u);
  // No voice text table: the text is dropped, the reference still goes.
  EXPECT_EQ(HruKeDruPe__DruUtf8__VOC_TXT(B, 3, "lost"), 0x70u);
  ASSERT_EQ(gCalls.size(), 3u);
  // Text posts name index + 1, so 3 gives item 4; value posts name index + 5.
  EXPECT_EQ(gCalls[2].Reference.Ti, 4u);
  for (u32 slot : {YXTO_C3, YXTO_D3}) EXPECT_EQ(B->GateSlots[slot], nullptr);
}

TEST_F(Voice, TextPostOverwritesTheVoiceTextAndNamesItemIndexPlusOne) {
  const u64 text = MakeVoiceText();
  EXPECT_EQ(HruKeDruPe__DruUtf8__VOC_TXT(B, 0, "hello voice"), 0x70u);
  EXPECT_EQ(Show(B, text), "hello voice");
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].Reference.Ti, 1u);
  EXPECT_EQ(gCalls[0].Reference.TxVx, HRU5_VOICE_RECORDS);
  // A null text changes nothing but still pushes and runs (7,0).
  EXPECT_EQ(HruKeDruPe__DruUtf8__VOC_TXT(B, 9, nullptr), 0x70u);
  EXPECT_EQ(Show(B, text), "hello voice");
  ASSERT_EQ(gCalls.size(), 2u);
  EXPECT_EQ(gCalls[1].Reference.Ti, 10u);
  // A text longer than the room is cut to it, never past it.
  const std::string longer(200, 'z');
  HruKeDruPe__DruUtf8__VOC_TXT(B, 0, longer.c_str());
  const std::string shown = Show(B, text);
  EXPECT_FALSE(shown.empty());
  // The room is 64 bytes including the terminator, so at most 63 of the 200 characters can remain.
  EXPECT_LT(shown.size(), 64u);
  EXPECT_EQ(shown, std::string(shown.size(), 'z'));
}

// Two brains post texts of one repeated letter each while a third reads: a
// read never shows two posts' bytes mixed, and the last text is whole.
TEST_F(Voice, TwoBrainsPostingTextsLeaveOneWholeText) {
  const u64 text = MakeVoiceText();
  gPopOnZero = true;
  // Each writer posts on its own brain because the working stack belongs to the brain; the reader
  // uses the fixture's.
  HriKx_v* brains[2] = {MindBrain(3), MindBrain(4)};
  const u32 posts = getenv("ORVANTA_LONG_TESTS") ? 100000 : 10000;
  // The length is tested first, so s[0] is never used for an empty string.
  auto whole = [](const std::string& s) { return s.size() == 40 && s == std::string(40, s[0]); };
  std::atomic<bool> done{false};
  std::atomic<u32> torn{0}, reads{0};
  std::thread reader([&] {
    HriKx_v* r = B;
    while (!done) {
      const std::string s = Show(r, text);
      // The starting text is a valid read until the first post lands. Anything else has to be 40
      // equal letters.
      if (s != "start" && !whole(s)) torn++;
      reads++;
    }
  });
  std::vector<std::thread> writers;
  for (u32 t = 0; t < 2; ++t)
    writers.emplace_back([&, t] {
      for (u32 i = 0; i < posts; ++i) {
        // Writer 0 cycles through a to m and writer 1 through n to z. Consecutive posts always
        // differ in letter, so a mix shows up whether it comes from both writers or from two posts
        // of one.
        const std::string s(40, (char)((t ? 'n' : 'a') + i % 13));
        HruKeDruPe__DruUtf8__VOC_TXT(brains[t], t, s.c_str());
      }
    });
  for (auto& w : writers) w.join();
  // Set only after the writers have finished, so the reader runs alongside all the posts; it is
  // joined before the counters are checked.
  done = true;
  reader.join();
  // Every post must run (7,0) exactly once, even when both brains compete for the text.
  EXPECT_EQ(gZeroRuns.load(), 2 * posts);
  EXPECT_EQ(torn.load(), 0u) << "of " << reads.load() << " reads";
  EXPECT_TRUE(whole(Show(B, text))) << Show(B, text);
}

TEST_F(Voice, PulseQueuesItselfAThirtySecondAfterItsRead) {
  FakeQueueCells();
  B = MindBrain(2);  // its queue slots now hold the fake cursors
  Launch.SinceStart = [] { return 100.0; };
  B->WorkPlan->Flags = 0x7;
  EXPECT_EQ(JiWx__SyTz6__Hru__Hru5_Smz__HraKaGry__YxYy(B), 0u);
  ASSERT_EQ(Queues.Scheduled.size(), 1u);
  const Hrz5_Ki__WzSz_t& plan = Queues.Scheduled.begin()->second;
  EXPECT_EQ(plan.Row, 7u);
  EXPECT_EQ(plan.Column, 13u);
  // 1/32 is exact in binary, so 100 + 0.03125 can be compared for equality.
  EXPECT_EQ(plan.StartTime, 100.03125);
  EXPECT_EQ(B->WorkPlan->Flags & 3u, 0u);
  // The queued row and column lead back to the pulse function itself, which is what keeps it
  // repeating.
  EXPECT_EQ(Hrx5_Ji__VerbTable__Cell(7, 13), JiWx__SyTz6__Hru__Hru5_Smz__HraKaGry__YxYy);
}

TEST_F(Voice, EmptyHandlersAndTheAudioEntry) {
  for (u64 (*h)(HriKx_v*) :
       {JiWx__SyTz6__Hru__Hru5_Smz__MxPe__Cha, JiWx__SyTz6__Hru__Hru5_Smz__MxPe__Chi,
        JiWx__SyTz6__Hru__Hru5_Smz__MxPe__HriKu__Yy, JiWx__SyTz6__Hru__Hru5_Smz__Sy__MoJiDru__MoYx_SuTe,
        JiWx__SyTz6__Hru__Hru5_Smz__Sy__MoJiDru__MoKwi})
    EXPECT_EQ(h(B), 0u);
  Hru5_Smz__Sy__Sync();
  // None of the handlers above, nor the sync call, may run a recorded operation.
  EXPECT_TRUE(gCalls.empty());
  FatalRecords().clear();
  Aud_MxPe__HriKu_Chy(B);  // the recording fatal slot returns
  ASSERT_EQ(FatalRecords().size(), 1u);
  EXPECT_EQ(FatalRecords()[0].Code, 447u);
  EXPECT_EQ(FatalRecords()[0].Sub, 15u);
  EXPECT_EQ(FatalRecords()[0].Text,
            "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: Aud_MxPe__HriKu_Chy\n- ToKz: Hru0_Bri__MxPe\n- Gwx: 12\n");
}

}  // namespace
