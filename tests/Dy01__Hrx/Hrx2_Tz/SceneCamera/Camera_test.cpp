// The camera through the dispatch: drive choice, drive and view sources,
// the pick id, the pick request's capture fields and both result forms run
// as the request's completion, and the camera controls against GLM. No
// frame loop runs here: the test writes the pick result the loop would.
#include <random>

#include "Camera.h"
#include "Hri3_Ne.h"
#include "SceneStore.h"

using namespace orvanta_test;

namespace {

// Builds one camera with everything a handler reaches from it, each kept in row 1 of its
// collection, so that a handler falling back to row 0 would miss it. A test pushes a fresh operand
// slot, runs the handler and reads the raw rows back. The pointers below go straight into those
// rows, so offsets such as 312 and 72 are row strides.
class CameraTest : public SceneStore {
 protected:
  static constexpr u32 kCameras = TXKU_STUDY_BASE | 120;
  static constexpr u32 kReferences = TXKU_STUDY_BASE | 121;
  static constexpr u32 kPendingBox = TXKU_STUDY_BASE | 122;
  static constexpr u32 kSession = 0x400023;
  u8* Cameras = nullptr;
  u8* References = nullptr;
  u8* Request = nullptr;
  ContainerState* State = nullptr;

  // The order matters: the store must stand before rows can be made, and the rows before
  // references to them are written. A fatal failure in the base set-up ends here, since the
  // pointers would have nothing behind them.
  void SetUp() override {
    SceneStore::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Hrx1_To__JyKo__Seed(&Brain, 1), 0u);
    Cameras = Rows(kCameras, sizeof(JiWx__Camera), 2, JIWX_SCENE_ELEMENT);
    References = Rows(kReferences, 72, 2, JIWX_CAMERA_REFERENCE);
    Request = Rows(JIWX_CAPTURE_REQUEST, 224);
    State = (ContainerState*)Rows(JIWX_MARKERS, sizeof(ContainerState), 1, CONTAINER_STATE_TYPE);
    u8* pending = Rows(kPendingBox, 16, 2);
    ASSERT_TRUE(Cameras && References && Request && State && pending);
    // The session collection may already be there; it is made only when it has no item type. Its
    // u16 at byte 108, set to 3 here, is what the pick request must carry at its own byte 18.
    if (!Collection(1, TxVx_Index(kSession))->ItemType) Rows(kSession, 128);
    const u16 screen = 3;
    memcpy(Collection(1, TxVx_Index(kSession))->JxKz_KuTi.Data + 108, &screen, 2);
    // A reference holds the collection in its high 32 bits and the row in its low 32. The camera
    // is reached in two hops: State->Pending names row 1 of the pending box, and that row, 16
    // bytes in, names camera row 1.
    const u64 camera = (u64)kCameras << 32 | 1;
    memcpy(pending + 16, &camera, 8);
    State->Pending = (u64)kPendingBox << 32 | 1;
    // The values run on from 0xA0 and wrap past 0xFF; with 144 bytes no two are alike.
    for (u32 i = 0; i < 144; ++i) References[i] = (u8)(0xA0 + i);
    JiWx__Camera c{};
    // Members not set below keep 0x5A bytes. Counter and Captures start at 65,535 so that the
    // first step of each shows its wrap: Counter goes on to 1, Captures to 0.
    memset(&c, 0x5A, sizeof c);
    c.Counter = 0xFFFF;
    c.Reference = (u64)kReferences << 32 | 1;
    c.SceneId = kScene;
    c.CameraBody = 1, c.CurrentBody = 1, c.AlternateBody = 4, c.RigBody = 7, c.LastAccepted = 9;
    c.PickFlags = 0, c.PickId = 0x1234, c.Captures = 0xFFFF, c.Picks = 10, c.LastPick = 0;
    Put(c);
  }
  JiWx__Camera Get() {
    JiWx__Camera c;
    memcpy(&c, Cameras + sizeof c, sizeof c);
    return c;
  }
  // Writes the whole row, so a test changes one member by Get, edit and Put; a Put of a copy taken
  // before a Run would undo what the handler wrote.
  void Put(const JiWx__Camera& c) { memcpy(Cameras + sizeof c, &c, sizeof c); }
  // Each call makes a reference slot anew. The element type in it is checked by the handlers: the
  // same reference with type 13 ends in ORV_SLOT_WRONG_TYPE.
  u16 CameraSlot() { return Reference(ToVy{1, kCameras, {JIWX_SCENE_ELEMENT, 7}}); }
  u64 PickSlot() {
    u64 v;
    memcpy(&v, References + 72 + JIWX_PICK_SLOT_AT, 8);
    return v;
  }
  template <typename T>
  T At(const u8* row, u32 offset) {
    T v;
    memcpy(&v, row + offset, sizeof v);
    return v;
  }
  // Row 1 as raw bytes, for tests that nothing at all changed. The bounds are one and two strides,
  // which holds while JiWx__Camera is 312 bytes long.
  std::vector<u8> CameraBytes() { return std::vector<u8>(Cameras + 312, Cameras + 624); }
};

// ---- Drive choice ------------------------------------------------------------------------------
TEST_F(CameraTest, TheToggleTwiceReturnsTheCurrentBody) {
  // The toggle swaps between CameraBody (1) and AlternateBody (4), so both starts are tried: 1
  // goes to 4 and back, 4 goes to 1 and back.
  for (u32 start : {1u, 4u}) {
    JiWx__Camera c = Get();
    c.CurrentBody = start;
    Put(c);
    Operands({CameraSlot()});
    Run(JiWx__MzHra__MoDri__MzSi__JoDz__ChyDry);
    EXPECT_EQ(Get().CurrentBody, start == 1 ? 4u : 1u);
    Operands({CameraSlot()});
    Run(JiWx__MzHra__MoDri__MzSi__JoDz__ChyDry);
    EXPECT_EQ(Get().CurrentBody, start);
  }
  Operands({CameraSlot()});
  Run(JiWx__MzHra__MoDri__Si__JoDz);
  EXPECT_EQ(Get().CurrentBody, 4u);
  // Body 4 is current at this point, so the step back to 1 is a real change.
  Operands({CameraSlot()});
  Run(JiWx__MzHra__MoDri__Mz__JoDz);
  EXPECT_EQ(Get().CurrentBody, 1u);
  const std::vector<u8> before = CameraBytes();
  // These three handlers must leave the camera's 312 bytes as they are, counters included.
  for (JiWx__Handler h : {JiWx__MzHra__MoDri__Mz__JiBy_DriMz, JiWx__MzHra__MoDri__Mz__JiBy_DriKz,
                          JiWx__MzHra__MoDri__Mz__JiBy_Dri__ChyDry}) {
    Operands({CameraSlot()});
    Run(h);
  }
  EXPECT_EQ(CameraBytes(), before);
  Operands({Reference(ToVy{1, kCameras, {13, 7}})});
  Run(JiWx__MzHra__MoDri__Mz__JoDz);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{4, 1}}));
}

// ---- Drive and view sources ----------------------------------------------------------------------
TEST_F(CameraTest, DriveAndViewSources) {
  // The two views differ from every body reference below, so a view taken from the wrong source
  // shows. The second is zero to pin that an empty view is copied as it is, without falling back
  // to the first or to the drive.
  Hro2_Wy__SceneHeader h = GetHeader();
  h.FirstView = 0x0000000A0000000Bull;
  h.SecondView = 0;
  PutHeader(h);
  const struct {
    const char* Name;
    JiWx__Handler Handler;
    // Only the low half of DriveBody is replaced; its high half stays. With drive 0x77…09 and
    // target 0x55…02 the result is 0x77…02, not the target's whole reference. The first two
    // handlers also make the view the new drive, while the view handlers drive from the subject
    // and take the view from the header.
    u64 Drive, View;
  } kCases[] = {
      {"from the target", JiWx__MzHra__MoDri__Se__JoDz, 0x7700000000000002ull, 0x7700000000000002ull},
      {"from the subject", JiWx__MzHra__MoDri__So__JoDz, 0x7700000000000003ull, 0x7700000000000003ull},
      {"first view", JiWx__MzHra__MoChy__De__FzMz_JoDz, 0x7700000000000003ull, 0x0000000A0000000Bull},
      {"an empty second view", JiWx__MzHra__MoChy__De__ZxMz_JoDz, 0x7700000000000003ull, 0},
  };
  for (const auto& c : kCases) {
    memset(Sx, 0, sizeof *Sx);
    Sx->DriveBody = 0x7700000000000009ull;
    Sx->TargetBody = 0x5500000000000002ull;
    Sx->SubjectBody = 0x6600000000000003ull;
    Sx->ViewSource = 0x1111;
    // Copied before the run, then given the three expected changes; comparing the whole struct
    // also catches a write to any other member.
    Hri1_Sz__WzSx_t want = *Sx;
    want.DriveBody = c.Drive;
    want.ViewSource = c.View;
    want.SceneRef = (u64)kScene << 32;
    Run(c.Handler);
    EXPECT_EQ(memcmp(Sx, &want, sizeof want), 0) << c.Name;
  }
}

// ---- Pick id ------------------------------------------------------------------------------------------
TEST_F(CameraTest, ThePickIdIsPublishedUnlessThePickFlagsSaySo) {
  Operands({CameraSlot()});
  Run(JiWx__MzHra__HryMz__DrzNe__NxChy);
  EXPECT_EQ(PickSlot(), 0x1234u);
  EXPECT_EQ(Get().Counter, 1u) << "65,535 is followed by 1";
  JiWx__Camera c = Get();
  // With flag 0x02 set the slot gets JIWX_NO_PICK instead of the camera's PickId, yet the counter
  // still moves on, from 1 to 2.
  c.PickFlags = 0x02;
  Put(c);
  Operands({CameraSlot()});
  Run(JiWx__MzHra__HryMz__DrzNe__NxChy);
  EXPECT_EQ(PickSlot(), JIWX_NO_PICK);
  EXPECT_EQ(Get().Counter, 2u);
}

// ---- Pick request ---------------------------------------------------------------------------------------
struct Pick {
  // X and Y are the pointer, -1 to 1 across the view; W and H are half the view's size. Expected
  // pixel: (X + 1) * W cut to a whole number and held within 0 and the full size less 1. So 1.5 *
  // 100.25 = 150.375 gives 150, and X = 1 at W = 480 gives 959, not 960. NaN gives 0.
  f32 X, Y, W, H;
  u32 Px, Py, Wf, Hf;
};

TEST_F(CameraTest, ThePickRequestWritesTheCaptureFields) {
  const struct {
    Pick P;
    u16 Step;
    // The completion column follows the drag step from 20 upwards and stops at 23, so 700 and
    // 0xFFFF both land there.
    u32 Column;
  } kCases[] = {
      {{0, 0, 480, 270, 480, 270, 960, 540}, 0, 20},
      {{-1, -1, 480, 270, 0, 0, 960, 540}, 2, 22},
      {{1, 1, 480, 270, 959, 539, 960, 540}, 3, 23},
      {{0.5f, -0.5f, 100.25f, 50.75f, 150, 25, 200, 101}, 700, 23},
      {{NAN, 2.0f, 10, 10, 0, 19, 20, 20}, 0xFFFF, 23},
  };
  for (const auto& c : kCases) {
    // Every byte the request does not write must still be 0xEE afterwards, as the whole 224 bytes
    // are compared.
    memset(Request, 0xEE, 224);
    State->DragStep = c.Step;
    Mind(c.P.X, c.P.Y, 0, 0);
    const f32 half[2] = {c.P.W, c.P.H};
    memcpy(&B->Mind->NeWxAux, half, 8);
    // Read anew for each case, because Captures runs on from one case to the next.
    const JiWx__Camera before = Get();
    std::vector<u8> want(Request, Request + 224);
    auto put = [&](u32 at, auto v) { memcpy(want.data() + at, &v, sizeof v); };
    put(8, 22u);
    // Only bits 0 to 3 and 7 of this word are the request's to write: 0xEEEEEEEE becomes
    // 0xEEEEEE65, the other bits being kept.
    put(12, (0xEEEEEEEEu & ~0x8Fu) | 5u);
    put(18, (u16)3);
    put(32, (u64)0);
    // The pixel, an extent of 1 by 1, then the full view size, which is twice the half size cut to
    // a whole number: 2 * 50.75 = 101.5 gives 101.
    put(40, c.P.Px), put(44, c.P.Py), put(48, 1u), put(52, 1u), put(56, c.P.Wf), put(60, c.P.Hf);
    put(88, 0.0);
    put(136, State->Pending);
    put(200, (u64)kCameras << 32 | 1);
    // The cell that runs once the result is in: row 34 with the column chosen above. The
    // PickResult tests call these same cells directly.
    put(208, (u64)34 << 32 | c.Column);
    put(216, (u64)24 << 32 | 54);
    Operands({0, CameraSlot()});
    Run(JiWx__MzHra__DroNe__DzTi);
    EXPECT_EQ(B->Status, 0);
    EXPECT_EQ(std::vector<u8>(Request, Request + 224), want) << c.P.X << " " << c.P.W;
    const JiWx__Camera after = Get();
    EXPECT_EQ(after.Captures, (u16)(before.Captures + 1));
    f32 member[4];
    // The camera keeps the pixel and the full view size too, as floats from its byte 192.
    memcpy(member, Cameras + 312 + 192, 16);
    EXPECT_EQ(member[0], (f32)c.P.Px);
    EXPECT_EQ(member[1], (f32)c.P.Py);
    EXPECT_EQ(member[2], (f32)c.P.Wf);
    EXPECT_EQ(member[3], (f32)c.P.Hf);
  }
}

TEST_F(CameraTest, AViewSizeOutOfRangeMakesNoRequest) {
  // Half widths: a negative one, NaN, and one that makes a view 80,000 wide. Each is turned down
  // before the first write, so the request keeps its 0xEE bytes and the camera's Captures does not
  // count.
  for (f32 w : {-1.0f, NAN, 40000.0f}) {
    memset(Request, 0xEE, 224);
    const std::vector<u8> camera = CameraBytes();
    Mind(0, 0, 0, 0);
    const f32 half[2] = {w, 10};
    memcpy(&B->Mind->NeWxAux, half, 8);
    Operands({0, CameraSlot()});
    Run(JiWx__MzHra__DroNe__DzTi);
    EXPECT_EQ(std::count(Request, Request + 224, 0xEE), 224) << w;
    EXPECT_EQ(CameraBytes(), camera) << w;
  }
}

// ---- Pick results through the completion cell --------------------------------------------------------
class PickResult : public CameraTest {
 protected:
  // What the request and the frame loop leave: the pending element, the pick
  // result; then the completion runs.
  void Finish(u32 result, u32 column) {
    // Byte 136 is where the request handler stores the pending reference, through which the
    // completion gets back to the camera; byte 144 takes the raw pick result.
    memcpy(Request + 136, &State->Pending, 8);
    memcpy(Request + 144, &result, 4);
    Hrx5_Ji__JiWxTra__TxTi__Gru(B, 34, column);
  }
  u64 RigLink() { return GetBody(7).LinkedBody; }
};

TEST_F(PickResult, TheBodyFormMakesThePickCurrentAndLinksTheRig) {
  // The upper 16 bits of a result do not choose the body: 0x00070005 picks 5. Picking the current
  // body again returns to the camera's own body 1 and links the rig to row 0 of the scene. 63 is
  // the last body accepted; 64 is logged as bogus and leaves the current body and the link alone.
  const struct {
    const char* Name;
    u32 Current, Result, WantCurrent;
    u64 WantLink;
    bool Bogus;
  } kCases[] = {
      {"a new body", 1, 0x00070005, 5, (u64)kScene << 32 | 5, false},
      {"the current body again", 5, 5, 1, (u64)kScene << 32 | 0, false},
      {"63", 1, 63, 63, (u64)kScene << 32 | 63, false},
      {"64", 2, 64, 2, 0x123, true},
  };
  for (const auto& c : kCases) {
    JiWx__Camera cam = Get();
    cam.CurrentBody = c.Current;
    Put(cam);
    Hro2_Wy__MovingBody rig = GetBody(7);
    rig.LinkedBody = 0x123;
    PutBody(7, rig);
    memset(References + 72 + 64, 0, 8);
    ClearLog();
    const JiWx__Camera before = Get();
    Finish(c.Result, 21);
    const JiWx__Camera after = Get();
    EXPECT_EQ(after.CurrentBody, c.WantCurrent) << c.Name;
    EXPECT_EQ(RigLink(), c.WantLink) << c.Name;
    EXPECT_EQ(after.Picks, (u16)(before.Picks + 1)) << c.Name;
    // LastPick keeps the raw result, upper bits and refused picks included, and Picks counts
    // refused ones as well.
    EXPECT_EQ(after.LastPick, c.Result) << c.Name;
    EXPECT_EQ(after.LastAccepted, before.LastAccepted) << c.Name;
    EXPECT_EQ(Find("BOGUS PICK", 213).size(), c.Bogus ? 1u : 0u) << c.Name;
    EXPECT_EQ(PickSlot(), JIWX_NO_PICK) << c.Name;
    // The completion must leave no gate slot filled behind it.
    for (u32 g = 0; g < YXTO_SLOT_COUNT; ++g) EXPECT_EQ(B->GateSlots[g], nullptr) << c.Name << " slot " << g;
  }
}

TEST_F(PickResult, TheTargetFormKeepsAnAcceptedPickAndLogs) {
  // This form records the pick, 0x21, in LastAccepted and leaves the current body alone, the
  // reverse of the body form.
  Finish(0x00010021, 20);
  EXPECT_EQ(Get().LastAccepted, 0x21u);
  EXPECT_EQ(Get().CurrentBody, 1u);
  EXPECT_EQ(Find("PICKED TGT! ( should not happen yet! )", 213).size(), 1u) << All();
  EXPECT_EQ(PickSlot(), JIWX_NO_PICK);
  // 0x40 is 64, one past the last body: LastPick takes it, LastAccepted stays at 0x21.
  Finish(0x40, 20);
  EXPECT_EQ(Get().LastAccepted, 0x21u);
  EXPECT_EQ(Get().LastPick, 0x40u);
  const std::vector<u8> camera = CameraBytes(), scene = SceneBytes();
  // Columns 22 and 23, which longer drags lead to, touch neither the camera nor the scene.
  for (u32 column : {22u, 23u}) Hrx5_Ji__JiWxTra__TxTi__Gru(B, 34, column);
  EXPECT_EQ(CameraBytes(), camera);
  EXPECT_EQ(SceneBytes(), scene);
}

// ---- Camera controls ----------------------------------------------------------------------------------------
// Our rotation for angles in turns, as GLM's column matrix.
glm::dmat3 Euler(glm::dvec3 a) {
  // GLM takes the angles in the order y, x, z and in radians, hence the swapped members and the
  // factor of a full turn; 0.125 turns become pi / 4.
  const double t = glm::two_pi<double>();
  return glm::dmat3(glm::eulerAngleYXZ(t * a.y, t * a.x, t * a.z));
}

TEST_F(CameraTest, RotateAgreesWithGlm) {
  std::mt19937 rng(2024);
  std::uniform_real_distribution<f32> unit(-1, 1), turn(-0.5f, 0.5f);
  // Each round pushes slots into the topic frame; the mark is put back at the round's end so that
  // 2,000 rounds do not pile them up.
  const u16 top = B->TopicFrame->NextFree;
  for (u32 n = 0; n < 2000; ++n) {
    // Even rounds have the camera turn its own body 1, odd rounds body 3, which covers both gains
    // and both orders of composition.
    const bool self = n % 2 == 0;
    JiWx__Camera c = Get();
    c.CurrentBody = self ? 1 : 3;
    Put(c);
    Hro2_Wy__MovingBody p = GetBody(1), q = GetBody(3);
    Hro1_Zz__Do09__TaVe__ChyGo__EULER(&p.Transform, Hro1_Zz__Vec2{turn(rng), turn(rng)}, turn(rng));
    Hro1_Zz__Do09__TaVe__ChyGo__EULER(&q.Transform, Hro1_Zz__Vec2{turn(rng), turn(rng)}, turn(rng));
    PutBody(1, p);
    PutBody(3, q);
    const glm::dvec3 in(unit(rng), unit(rng), unit(rng));
    Mind((f32)in.x, (f32)in.y, (f32)in.z, 0);
    Operands({CameraSlot()});
    Run(JiWx__MzHra__HryMz__KwyDri__GoChy);
    // The body as it was before the run: the turn starts from its rotation, and its last row must
    // come out unchanged.
    const Hro2_Wy__MovingBody& start = self ? p : q;
    const glm::dmat3 P = Rotation(p.Transform), Q = Rotation(start.Transform);
    // A camera body turning itself moves by an eighth of a turn for an input of 1, a driven body
    // by half a turn. The input is first carried through the camera body's rotation, also when
    // another body is turned.
    const glm::dvec3 a = (self ? 0.125 : 0.5) * (P * in);  // in the camera body's axes
    const glm::dmat3 R = Euler(a);
    // Self-driving: Q then R; driven: R then Q (column matrices compose backwards).
    const glm::dmat3 want = self ? R * Q : Q * R;
    const Hro2_Wy__MovingBody got = GetBody(self ? 1 : 3);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) ASSERT_NEAR(got.Transform.m[i][j], want[i][j], 1e-5) << n << " " << i << j;
    // Compared bit for bit: a rotation must not shift the body's position, not even by rounding.
    ASSERT_EQ(memcmp(got.Transform.m[3], start.Transform.m[3], 16), 0) << n;
    B->TopicFrame->NextFree = top;
  }
}

// A camera driving itself zooms its reference record: member 8 by x / 8,
// members 5 and 6 by y and z.
TEST_F(CameraTest, ASelfDrivingZoomMovesTheReferenceMembers) {
  // SetUp leaves body 1 as both the camera's own and the current one, so this camera drives
  // itself. Member 8 lies apart from the other two in start and is copied by itself.
  const f32 start[3] = {1.0f, 2.0f, 3.0f};  // members 5, 6, 8 at +48, +52, +56
  memcpy(References + 72 + 48, start, 8);
  memcpy(References + 72 + 56, start + 2, 4);
  Mind(0.5f, -1.0f, 4.0f, 0);
  Operands({CameraSlot()});
  Run(JiWx__MzHra__HryMz__KwyDri__GyChy);
  EXPECT_EQ(B->Status, 0);
  f32 got[3];
  memcpy(got, References + 72 + 48, 8);
  memcpy(got + 2, References + 72 + 56, 4);
  // Exact comparison is sound, since each of these values has an exact float form; 0.5 / 8 is
  // 0.0625.
  EXPECT_EQ(got[0], 1.0f - 1.0f);
  EXPECT_EQ(got[1], 2.0f + 4.0f);
  EXPECT_EQ(got[2], 3.0f + 0.0625f);
  const std::vector<u8> scene = SceneBytes();
  Mind(NAN, 0, 0, 0);
  Operands({CameraSlot()});
  Run(JiWx__MzHra__HryMz__KwyDri__GyChy);
  memcpy(got + 2, References + 72 + 56, 4);
  EXPECT_EQ(got[2], 3.0f + 0.0625f) << "a value that is not finite changes nothing";
  EXPECT_EQ(SceneBytes(), scene);
}

TEST_F(CameraTest, ZeroInputChangesNothingAndTheLogsAreFixed) {
  Mind(0, 0, 0, 0);
  // Zero input must keep the scene to the last bit, so a rebuilt matrix with rounding differences
  // would fail here.
  const std::vector<u8> scene = SceneBytes();
  Operands({CameraSlot()});
  Run(JiWx__MzHra__HryMz__KwyDri__GoChy);
  EXPECT_EQ(SceneBytes(), scene);
  Operands({CameraSlot()});
  Run(JiWx__MzHra__HryMz__KwyDri__ToDa);
  EXPECT_EQ(Find("CAM INFO provides refined summary text for this camera.", 208).size(), 1u) << All();
  // A value slot: its text needs no store record (this store's collection
  // records are not named).
  u16 value = 0;
  ASSERT_NE(JiWx__Push(B, JIWX_SCENE_ELEMENT, nullptr, &value), nullptr);
  Operands({value});
  Run(JiWx__MzHra__HryMz__KwyWx__GoChy);
  EXPECT_EQ(Find("REF relative, OBJECT Rotate: ", 209).size(), 1u) << All();
  // The wrong type has to stop the handler before it logs, hence no RESET line.
  Operands({Reference(ToVy{1, kCameras, {13, 7}})});
  Run(JiWx__MzHra__HryMz__KwyWx__YzYu);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(Find("RESET", 208).size(), 0u);
}

}  // namespace
