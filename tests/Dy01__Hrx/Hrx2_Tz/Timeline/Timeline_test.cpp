// Timeline keys through the dispatch: the mode table from every start value,
// the hand-over keys' choice of timeline operation, the timeline reset, the
// self-view restore and the logging keys.
#include "SceneStore.h"

using namespace orvanta_test;

namespace {

// Replaces four operations of row 17 with recorders, so that a key handing over to one of them
// leaves an entry in Seen instead of running it. The tests can then tell which operation was
// chosen, without its effects on the scene.
class Timeline : public SceneStore {
 protected:
  void SetUp() override {
    SceneStore::SetUp();
    // A fatal failure in the base SetUp returns from that function only, so it has to be asked for
    // here before going on with a half-built store.
    if (HasFatalFailure()) return;
    Recorder<17, 48>();
    Recorder<17, 54>();
    Recorder<17, 55>();
    Recorder<17, 56>();
  }
  // Reads the header, changes one field and writes it back, so the other fields keep the values
  // the test gave them.
  void Mode(u8 mode) {
    Hro2_Wy__SceneHeader h = GetHeader();
    h.Mode = mode;
    PutHeader(h);
  }
  // The keys in (17, 54-56) are replaced by recorders here; the mode keys
  // run directly.
  void Key(JiWx__Handler h) {
    h(B);
    EXPECT_EQ(B->GateSlots[YXTO_C3], nullptr);
  }
};

// A key turns Mode into (start & ~Clear) | Set, and the other bits must survive. Rec__Chy from
// 0x0D gives 0x0C | 0x2 = 0x0E; Pause from 0x0F gives 0x08. All 256 start values are tried for
// each key.
TEST_F(Timeline, TheModeTableFromEveryStartValue) {
  const struct {
    const char* Name;
    JiWx__Handler Handler;
    u8 Clear, Set;
    bool Speed;
  } kKeys[] = {
      {"Play__Chy", JiWx__MoDx__GiBri_Play__Chy, 0x3, 0x1, true},
      {"Rec__Chy", JiWx__MoDx__GiBri_Rec__Chy, 0x3, 0x2, false},
      {"Pause", JiWx__MoDx__GiBri_Pause, 0x7, 0x0, false},
      {"Live", JiWx__MoDx__GiBri_Live, 0x7, 0x4, false},
  };
  for (const auto& k : kKeys)
    for (u32 start = 0; start < 256; ++start) {
      Hro2_Wy__SceneHeader h = GetHeader();
      h.Mode = (u8)start;
      // Differs from 1.0, so it shows both that Play__Chy resets the speed and that the other keys
      // leave it alone.
      h.Speed = 2.5f;
      PutHeader(h);
      // The expected row is the stored row with only the header fields replaced, so a change to
      // any other byte of it is caught.
      std::vector<u8> want(HeaderRow(), HeaderRow() + sizeof h);
      h.Mode = (u8)((start & ~k.Clear) | k.Set);
      if (k.Speed) h.Speed = 1.0f;
      memcpy(want.data(), &h, sizeof h);
      Key(k.Handler);
      ASSERT_TRUE(std::equal(want.begin(), want.end(), HeaderRow())) << k.Name << " from " << start;
    }
  EXPECT_EQ(Sx->SceneRef, (u64)kScene << 32);
  EXPECT_TRUE(Seen.empty());
}

// With a scene, both keys choose column 54 while bit 0x1 of Mode is set; otherwise play chooses 55
// and record 56. Without a scene, play and record give 55 and 56 even when that bit is set.
TEST_F(Timeline, PlayAndRecordChooseTheTimelineOperation) {
  const struct {
    const char* Name;
    JiWx__Handler Handler;
    u8 Mode;
    bool Scene;
    u32 Column;
  } kCases[] = {
      {"play while paused", JiWx__MoDx__GiBri_Play, 0x0C, true, 55},
      {"play while playing", JiWx__MoDx__GiBri_Play, 0x0D, true, 54},
      {"play without a scene", JiWx__MoDx__GiBri_Play, 0x0D, false, 55},
      {"record while playing", JiWx__MoDx__GiBri_Record, 0x01, true, 54},
      {"record while recording", JiWx__MoDx__GiBri_Record, 0x02, true, 56},
      {"record without a scene", JiWx__MoDx__GiBri_Record, 0x01, false, 56},
  };
  KuTi& spacetimes = Collection(TXKU_ATTIC, jiwx_scene::kLane)->JxKz_KuTi;
  const u32 records = spacetimes.Most;
  for (const auto& c : kCases) {
    Seen.clear();
    Mode(c.Mode);
    // A capacity of 0 stands for a missing scene, as no record can then be found. It is put back
    // straight after the key has run, because the checks below and the next case need the scene
    // again.
    spacetimes.Most = c.Scene ? records : 0;
    const std::vector<u8> before = SceneBytes();
    Run(c.Handler);
    spacetimes.Most = records;
    EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{17, c.Column}})) << c.Name;
    EXPECT_EQ(B->TopicFrame->CurrentSlot, 2u) << c.Name;
    EXPECT_EQ(SceneBytes(), before) << c.Name << ": the hand-over keys change no bit";
  }
}

// The first two resets set the speed to 1, clear SpeedWord and hand over to column 56; the erasing
// one leaves both speed fields as they were and hands over to 48. As those columns are recorders
// here, the Mode of 0x08 is what the reset itself leaves.
TEST_F(Timeline, TheTimelineResetsLogSetTheSpeedAndRecord) {
  const struct {
    JiWx__Handler Handler;
    const char* Text;
    u32 Column;
    bool Speed;
  } kCases[] = {
      {JiWx__MoDx__GiBri__FuJoDz_ChyStz, "Clearing Timeline", 56, true},
      {JiWx__MoDx__GiBri__JoDz_ChyStz, "Reset Self Timeline", 56, true},
      {JiWx__MoDx__JoDi__ChyStz, "Erasing Timeline's Scene", 48, false},
  };
  for (const auto& c : kCases) {
    Seen.clear();
    Hro2_Wy__SceneHeader h = GetHeader();
    // Neither 3.0 nor 77 is a value that a reset writes, so kept and reset fields can't be
    // confused.
    h.Speed = 3.0f;
    h.SpeedWord = 77;
    PutHeader(h);
    Run(c.Handler);
    EXPECT_EQ(Find(c.Text, 213).size(), 1u) << All();
    EXPECT_EQ(GetHeader().Speed, c.Speed ? 1.0f : 3.0f) << c.Text;
    EXPECT_EQ(GetHeader().SpeedWord, c.Speed ? 0u : 77u) << c.Text;
    EXPECT_EQ(GetHeader().Mode, 0x08) << c.Text;
    EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{17, c.Column}})) << c.Text;
    EXPECT_EQ(B->TopicFrame->CurrentSlot, 2u);
  }
}

TEST_F(Timeline, RestoreSelfViewTwiceGivesTheSameBody) {
  Sx->SubjectBody = BodyRef(5);
  Hro2_Wy__MovingBody b = GetBody(5);
  // Starts from a rotated body, so the identity rows expected below can only come from the
  // restore.
  Hro1_Zz__Do09__TaVe__ChyGo__EULER(&b.Transform, Hro1_Zz__Vec2{0.1f, 0.3f}, -0.2f);
  // Marks the fourth column, which the restore must not write: it sets only the first three of
  // each row, the last row being the position (0, 1, -50).
  b.Transform.m[3][3] = 4.0f;
  b.Flags = 0x0100;
  PutBody(5, b);
  Run(JiWx__MoDx__GiBri_Sa_Restore);
  const Hro2_Wy__MovingBody once = GetBody(5);
  const f32 want[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, -50}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(once.Transform.m[i][j], want[i][j]) << i << j;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(once.Transform.m[i][3], b.Transform.m[i][3]) << "the fourth column stays";
  // The bit 0x0010 is added to the flags; 0x0100, set before, stays.
  EXPECT_EQ(once.Flags, 0x0110);
  Run(JiWx__MoDx__GiBri_Sa_Restore);
  const Hro2_Wy__MovingBody twice = GetBody(5);
  // A restore that built on the current transform instead of replacing it would differ the second
  // time.
  EXPECT_EQ(memcmp(&once, &twice, sizeof once), 0);
}

TEST_F(Timeline, TheBodyAndSlotKeysLogTheirNames) {
  Sx->SubjectBody = BodyRef(2);
  const struct {
    JiWx__Handler Handler;
    const char* Text;
  } kKeys[] = {
      {JiWx__MoDx__JoDi__JoDz_Cha, " Cha-ZZZ "},     {JiWx__MoDx__JoDi__JoDz__ZzStz, " JoDz_ZzStz"},
      {JiWx__MoDx__JoDi__JoDz__ZzStx, " JoDz_ZzStx"}, {JiWx__MoDx__JoDi__JoDz__ZzSta, " JoDz_ZzSta"},
      {JiWx__MoDx__JoDi__JoDz__ZzSti, " JoDz_ZzSti"}, {JiWx__MoDx__JoDi__JoDz__ZzSte, " JoDz_ZzSte"},
      {JiWx__MoDx__JoDi__JoDz__ZzSto, " JoDz_ZzSto"}, {JiWx__MoDx__JoDi__JoDz__ZzStu, " JoDz_ZzStu"},
      {JiWx__MoDx__JoDi__JoDz__ZzSty, " JoDz_ZzSty"},
  };
  // Taken once for all the logging keys and compared after the last of them, so none may change a
  // byte of the scene. The Chi key runs after that comparison because it does change something:
  // the flags of body 2.
  const std::vector<u8> before = SceneBytes();
  for (const auto& k : kKeys) {
    Run(k.Handler);
    EXPECT_EQ(Find(k.Text, 208).size(), 1u) << k.Text << All();
  }
  Run(JiWx__ToTre__Ta__TiFu__ChyNo);
  EXPECT_EQ(SceneBytes(), before);
  Run(JiWx__MoDx__JoDi__JoDz_Chi);
  EXPECT_EQ(Find(" Chi-ZZZ ", 208).size(), 1u);
  EXPECT_EQ(GetBody(2).Flags, 0x0002);
  for (JiWx__Handler h : {JiWx__MoDx__GiBri_Ya, JiWx__MoDx__GiBri_Yi, JiWx__MoDx__GiBri_Rewind,
                          JiWx__MoDx__GiBri_Forward})
    Run(h);
  EXPECT_EQ(Find("WORK_TODO", 209).size(), 4u);
  EXPECT_TRUE(Seen.empty());
}

}  // namespace
