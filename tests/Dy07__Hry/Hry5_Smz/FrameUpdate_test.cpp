// The frame update on the handlers' store with an injected clock, recording
// output hooks and the model of the queue collections.
#include "CommandQueues.h"
#include "Hra7_Ta.h"
#include "HostBox.h"
#include "Hrx0_Ta.h"
#include "Hry0_Bri.h"
#include "Hry5_Smz.h"

using namespace orvanta_test;

namespace {

// The two queues change roles from frame to frame: one is appended to while the other, filled a
// frame earlier, is emitted.
constexpr u32 kEven = 0x1000, kOdd = 0x1001;

class FrameUpdate : public CommandQueueStore {
 protected:
  Hry5_Smz__OutputHooks Saved{};
  Hra5_Ka__MxPo_t* S = nullptr;
  SyKwi__Smz_t* View = nullptr;
  u16 ScreenSlot = 0;

  void SetUp() override {
    CommandQueueStore::SetUp();
    if (HasFatalFailure()) return;
    // The output hooks are global, so they are saved before they are replaced and put back in
    // TearDown.
    Saved = Hry5_Smz__Output;
    Hry5_Smz__Output.Framebuffer = [](HriKx_v*, Hry5_Smz__Sy_t*) { return QueueModel::Current->Bound; };
    Hry5_Smz__Output.Command = [](HriKx_v*, Hry5_Smz__Sy_t*, const Hry5_Smz__WzTra_t* h, const HryVisualCommand* c) {
      QueueModel* m = QueueModel::Current;
      m->Out.push_back({h->FrameReference, *c});
      // With StopAfter set, the stop flag goes up from inside the output of that command, so the
      // update meets it in the middle of an emission.
      if (m->StopAfter && m->Out.size() == m->StopAfter) SyKi_l.Flags |= 0x4000;
    };
    Hry5_Smz__Output.Stop = [] { QueueModel::Current->Stops++; };
    // The clock is in seconds. The screen keeps its update time in milliseconds, so 10.005 becomes
    // 10005.
    Hry5_Smz__Output.Clock = [] { return QueueModel::Current->Now; };
    View = (SyKwi__Smz_t*)Rows(HRZ4_BU_HOST_SESSION, sizeof(SyKwi__Smz_t));
    Rows(HRY5_TARGETS, sizeof(Hry5_Smz__Sy_t), 1, HRY5_TARGET_TYPE);
    S = (Hra5_Ka__MxPo_t*)Rows(JIWX_SCREENS, sizeof(Hra5_Ka__MxPo_t), 1, HRY5_SCREEN_TYPE);
    S->Display.Width = 640, S->Display.Height = 480, S->Display.RefreshRate = 60;
    // The channel is a reference with its collection in the upper 32 bits. It has to be non-zero,
    // or the update leaves the screen alone.
    S->Display.Channel = (u64)HRY5_NEW_DISPLAYS << 32;
    // The first frame writes the odd queue and reads the even one, which is still empty, so it
    // emits nothing.
    S->KaDru.WriteQueue = kOdd, S->KaDru.ReadQueue = kEven;
    S->StatisticsWindow = 24;
    const ToVy item{0, JIWX_SCREENS, {HRY5_SCREEN_TYPE, 7}};
    ScreenSlot = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(B, JZSPY_KIND_REFERENCE, &item, S);
    SyKi_l.Flags = 0;
  }
  void TearDown() override {
    Hry5_Smz__Output = Saved;
    SyKi_l.Flags = 0;
    CommandQueueStore::TearDown();
  }
  void Force(bool on) { View->SessionFlags = on ? HRZ4_BU_SESSION_FORCE_UPDATES : 0; }
  void Update(f64 at) {
    Queue.Now = at;
    // The handler takes its screen from the topic's current slot, so the slot is set again before
    // each call.
    B->TopicFrame->CurrentSlot = ScreenSlot;
    JiWx__SyTz7__Hry__Hry5_Smz__MxPo__Yy__HriKu(B);
  }
  // With the output's size from before an update as the start, only that frame's commands are
  // returned.
  std::vector<u32> Codes(size_t from = 0) const {
    std::vector<u32> v;
    for (size_t i = from; i < Queue.Out.size(); ++i) v.push_back(Queue.Out[i].Command.Mode & 0x3F);
    return v;
  }
};

TEST_F(FrameUpdate, EachFrameEmitsWhatThePreviousOneAppended) {
  Force(true);
  Update(10.0);
  EXPECT_TRUE(Queue.Out.empty()) << "nothing was written before the first frame";
  // The first frame appends the four commands of the screen chain and op 7. They come out in frame
  // 2.
  EXPECT_EQ(Queue.Queues[kOdd].size(), 5u);
  for (u32 n = 2; n <= 40; ++n) {
    const size_t before = Queue.Out.size();
    Update(10.0 + n / 60.0);
    // Frame 2 emits the odd queue, so its reference ends in (2 - 1) & 1 = 1, and that queue must
    // be empty afterwards. Frame 3 does the same with the even one.
    ASSERT_EQ(Codes(before), (std::vector<u32>{4, 6, 4, 15, 7})) << n;
    // The frame reference names the queue's parity, which alternates.
    EXPECT_EQ(Queue.Out[before].Frame, (u64)JIWX_SCREENS << 32 | ((n - 1) & 1)) << n;
    EXPECT_TRUE(Queue.Queues[n & 1 ? kEven : kOdd].empty()) << "the emitted queue is emptied " << n;
  }
  EXPECT_EQ(S->FrameCount, 40u);
  EXPECT_EQ(S->KaDru.FrameCounter, 40u);
  // After 40 frames nothing may be left held: the busy flag is down, the topic stack is back at
  // depth 1 and the gate slots are empty.
  EXPECT_EQ(S->Flags & MXPO_BUSY, 0u);
  EXPECT_EQ(B->Mind->Depth, 1);
  for (YxToGate* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

// The first frame of a screen emits the empty queue nothing wrote yet: the
// first-frame dump waits for the first queue that holds commands.
TEST_F(FrameUpdate, TheFirstFrameFlagWaitsForTheFirstNonEmptyQueue) {
  Force(true);
  S->Flags |= MXPO_DUMP_FIRST_FRAME;
  Update(10.0);
  EXPECT_NE(S->Flags & MXPO_DUMP_FIRST_FRAME, 0u) << "the first emitted queue is empty";
  Update(10.1);
  EXPECT_EQ(S->Flags & MXPO_DUMP_FIRST_FRAME, 0u);
  // Codes() may start at 0 here because the first frame emitted nothing.
  EXPECT_EQ(Codes(), (std::vector<u32>{4, 6, 4, 15, 7})) << "counted, then emitted whole";
  Update(10.2);
  // One count per frame while the flag waits, and the timeline dump counts
  // the queue it shows once more.
  EXPECT_EQ(Queue.Counts, 3u) << "no count once the dump is done";
  EXPECT_EQ(B->Mind->Depth, 1);
  for (YxToGate* g : B->GateSlots) EXPECT_EQ(g, nullptr);
}

TEST_F(FrameUpdate, AnUnforcedScreenUpdatesOnlyUntilItsFirstFrame) {
  Update(10.0);
  // Without the force flag, the later calls change neither the frame count nor the time of the
  // last update.
  Update(11.0);
  Update(12.0);
  EXPECT_EQ(S->FrameCount, 1u);
  EXPECT_EQ(S->LastUpdate, 10.0);
  EXPECT_EQ(S->Flags & MXPO_BUSY, 0u);
}

TEST_F(FrameUpdate, TooFastUpdatesAreLoggedAndGoOn) {
  Force(true);
  Update(10.0);
  ClearLog();
  // The shortest accepted interval is 0.499 / 60 = 0.00832 s, which the log rounds to 0.008. An
  // update after 5 ms is reported but still builds its frame.
  Update(10.005);
  const auto lines = FindLog("Too_Fast_For_Upd", 452);
  ASSERT_EQ(lines.size(), 1u) << All();
  EXPECT_NE(lines[0].Text.find("[ 0.005 < 0.008 ]"), std::string::npos) << lines[0].Text;
  EXPECT_EQ(S->FrameCount, 2u);
  EXPECT_EQ(S->KaDru.UpdateTime, 10005u);
  EXPECT_EQ(S->KaDru.PreviousUpdateTime, 10000u);
  // Elapsed is in microseconds, unlike the two millisecond times above it. The tolerance of 1
  // allows for the rounding of the clock's difference.
  EXPECT_NEAR(S->KaDru.Elapsed, 5000u, 1u);
  ClearLog();
  Update(10.005 + 0.0084);
  EXPECT_TRUE(FindLog("Too_Fast_For_Upd", 452).empty()) << "0.0084 > 0.499 / 60";
}

TEST_F(FrameUpdate, AScreenWithoutChannelIsLeftAlone) {
  Force(true);
  S->Display.Channel = 0;
  Update(10.0);
  EXPECT_EQ(S->LastUpdate, 0.0);
  EXPECT_EQ(S->FrameCount, 0u);
  EXPECT_EQ(S->Flags & MXPO_BUSY, 0u);
  EXPECT_TRUE(Queue.Queues[kOdd].empty());
}

TEST_F(FrameUpdate, AnUnboundFramebufferBuildsNoFrame) {
  Force(true);
  Queue.Bound = 0;
  // The due count is there to be recognised in the log text, where it appears after REFRESH.
  S->DueCount = 4;
  Update(10.0);
  EXPECT_EQ(FindLog("MxPo_0__Chip0__JaKu#0 Hry5_Smz: API_NOT_READY ( Framebuffer Not Bound ) REFRESH 4", 452).size(),
            1u)
      << All();
  EXPECT_EQ(S->FrameCount, 0u);
  EXPECT_TRUE(Queue.Queues[kOdd].empty());
  EXPECT_EQ(S->KaDru.FrameCounter, 0u);
}

TEST_F(FrameUpdate, TheStopFlagEndsTheEmissionAfterOneCommand) {
  Force(true);
  Update(10.0);
  // Five commands are waiting in this second frame, and the flag goes up with the first of them,
  // so the other four must not come out.
  Queue.StopAfter = 1;
  Update(10.1);
  EXPECT_EQ(Queue.Out.size(), 1u);
  EXPECT_EQ(S->FrameCount, 1u) << "the stopped frame is not counted";
  EXPECT_EQ(Queue.Stops, 1u);
}

TEST_F(FrameUpdate, StatisticsAreTakenAtTheLastFrameOfEachWindow) {
  Force(true);
  S->Flags |= MXPO_PUBLISH;
  const struct {
    u32 FrameCount;
    f64 Start, Now;
    f32 Fps;
    u16 Ms;
  } kCases[] = {{22, 9.0, 10.0, 0, 0}, {23, 9.0, 10.0, 24.25f, 41}, {47, 10.0, 10.0, 0.25f, 0},
                {71, 0.0, 100.0, 0.49f, 4166}, {23, 0.0, 2000.0, 0.262f, 65535}};
  for (const auto& c : kCases) {
    S->FrameCount = c.FrameCount;
    S->StatisticsStart = c.Start;
    S->FramesPerSecond = 0, S->MsPerFrame = 0;
    // Several cases run at 10.0. Going back to 0 keeps the interval since the last update from
    // being zero.
    S->LastUpdate = 0;
    Update(c.Now);
    EXPECT_NEAR(S->FramesPerSecond, c.Fps, 0.001) << c.FrameCount << " " << c.Now;
    EXPECT_EQ(S->MsPerFrame, c.Ms) << c.FrameCount << " " << c.Now;
    EXPECT_NEAR(View->FramesPerSecond, c.Fps, 0.001) << "published";
  }
}

// The frame update finishes only a pending request for its own screen, and a
// request without a width is never pending.
TEST_F(FrameUpdate, APendingCaptureOfThisScreenIsPreparedAndFinished) {
  u8* r = Rows(JIWX_CAPTURE_REQUEST, HRA7_CAPTURE_ROW_BYTES);
  Force(true);
  const struct {
    u16 Screen;
    u32 Width;
    u64 Taken;
  } kCases[] = {{0, 64, 1}, {1, 64, 0}, {0, 0, 0}};
  f64 now = 10.0;
  for (const auto& c : kCases) {
    // The row is cleared for each case, or the taken count of the first would still be there in
    // the next.
    memset(r, 0, HRA7_CAPTURE_ROW_BYTES);
    const u32 flags = HRA7_CAPTURE_PENDING | HRA7_CAPTURE_NO_TILE, kind = 12, size[2] = {c.Width, 48};
    memcpy(r + HRA7_CAPTURE_KIND_AT, &kind, 4);
    memcpy(r + HRA7_CAPTURE_FLAGS_AT, &flags, 4);
    memcpy(r + HRA7_CAPTURE_SCREEN_AT, &c.Screen, 2);
    memcpy(r + HRA7_CAPTURE_SIZE_AT, size, 8);
    // The time moves on by 0.1 s per case, far above the shortest interval, and the force flag
    // lets the screen update after its first frame.
    Update(now += 0.1);
    u64 taken;
    memcpy(&taken, r + HRA7_CAPTURE_TAKEN_AT, 8);
    EXPECT_EQ(taken, c.Taken) << c.Screen << " " << c.Width;
  }
  EXPECT_EQ(StubLines("Hry0_Bri__TxChoKi__WzMo"), 0u);
}

}  // namespace
