// Scene things through the dispatch: motion requests, the body-list walk,
// steering against GLM, the yaw turn, following a linked body, the scene
// touches and the arrangement presets.
#include <random>

#include "SceneStore.h"

using namespace orvanta_test;

namespace {

// Lays out bodies and a header in the store, runs a handler, and compares what is left with a
// prediction. SceneThings tests name their body either in an operand list or directly in the topic
// frame's current slot; Run then finds the handler's cell and dispatches it, so a handler missing
// from the verb table fails the test. Results are read back through GetBody or as a raw SceneBytes
// snapshot, which also catches stray writes. Presets tests work on a separate collection of eight
// items and call the handlers directly with B.
class SceneThings : public SceneStore {
 protected:
  // s[0] names body i (or a reference of another type).
  void MotionOperand(u32 i, u32 type = 198) { Operands({Reference(ToVy{i, kScene, {type, 22}})}); }
  // Puts the reference slot itself in CurrentSlot, where MotionOperand puts a list that names the
  // slot. Each call pushes a new slot, so long loops must put NextFree back.
  void Current(u32 i) { B->TopicFrame->CurrentSlot = Reference(ToVy{i, kScene, {198, 22}}); }
};

// What a request leaves: body 3's flag word OR-ed with the mask; every other
// byte of the scene unchanged, the situation's scene reference set.
TEST_F(SceneThings, EachMotionRequestSetsItsFlagsOnItsBodyOnly) {
  const struct {
    const char* Name;
    JiWx__Handler Handler;
    u16 Flags;
  } kCases[] = {
      {"Wi_Ye", JiWx__JoSme__JoDz__Wi_Ye, 0x1020},        {"WxWy_Ye", JiWx__JoSme__JoDz__WxWy_Ye, 0x1040},
      {"GeDryPz", JiWx__JoSme__JoDi__GeDryPz, 0x0010},    {"Wa_Ye", JiWx__JoSme__JoDz__Wa_Ye, 0x1100},
      {"GyWx_Ye", JiWx__JoSme__JoDz__GyWx_Ye, 0x1100},    {"Tru_Ye", JiWx__JoSme__JoDz__Tru_Ye, 0},
  };
  for (const auto& c : kCases) {
    Hro2_Wy__MovingBody b = GetBody(3);
    // A bit outside the masks is set beforehand, so a handler that assigned its mask instead of
    // OR-ing it would lose the bit: 0x0001 with 0x1020 must give 0x1021.
    b.Flags = 0x0001;
    PutBody(3, b);
    std::vector<u8> expected = SceneBytes();
    const u16 flags = (u16)(0x0001 | c.Flags);
    // SceneBytes puts the body rows first, so an offset into the block is also an offset into the
    // vector; the flag word lies 192 bytes into a row.
    memcpy(expected.data() + 3 * TxKo_KuTi(Spacetime, 2)->ElementSize + 192, &flags, 2);
    MotionOperand(3);
    Run(c.Handler);
    EXPECT_EQ(B->Status, 0) << c.Name;
    EXPECT_EQ(SceneBytes(), expected) << c.Name;
    EXPECT_EQ(Sx->SceneRef, (u64)kScene << 32) << c.Name;
  }
  // The store records runs of cell (4,1), so an empty list means that no request chained to it.
  EXPECT_TRUE(Seen.empty());
}

TEST_F(SceneThings, AMotionOperandOfAnotherTypeIsQuietAndAnEmptyOneIs28) {
  const std::vector<u8> before = SceneBytes();
  // Body 3 exists, so only the type, 13 instead of 198, keeps the request from acting.
  MotionOperand(3, 13);
  Run(JiWx__JoSme__JoDz__Wi_Ye);
  EXPECT_EQ(B->Status, 0);
  EXPECT_TRUE(Seen.empty());
  Operands({Hri1_Sz__JzSpy__ChaJyHo_JzSpy_w(B)});
  Run(JiWx__JoSme__JoDz__Wi_Ye);
  EXPECT_EQ(B->Status, ORV_SLOT_WRONG_TYPE);
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{4, 1}}));
  EXPECT_EQ(SceneBytes(), before);
  EXPECT_EQ(Sx->SceneRef, 0u) << "an operand that fails never reaches the scene";
}

TEST_F(SceneThings, ABodyPastTheBlockSets24AndChangesNothing) {
  const std::vector<u8> before = SceneBytes();
  // Bodies are numbered 0 to 7, which makes kBodies, 8, the first index past the block.
  MotionOperand(kBodies);
  Run(JiWx__JoSme__JoDz__Wi_Ye);
  EXPECT_EQ(B->Status, ORV_OUT_OF_RANGE);
  EXPECT_EQ(SceneBytes(), before);
  EXPECT_EQ(B->GateSlots[YXTO_C3], nullptr) << "the gate is closed on every path";
}

TEST_F(SceneThings, TheListWalkFollowsTheLinksWithinTheBlock) {
  const struct {
    const char* Name;
    u32 First, Count;
    // These links overwrite single steps of the default chain. In the short list 2 leads to 5, 5
    // to 7 and 7 to 0xFFFF, so only those three bodies expect the flags.
    std::vector<std::pair<u32, u32>> Links;  // body -> next
    std::vector<u32> Flagged;
  } kCases[] = {
      {"empty scene", 0, 0, {}, {}},
      {"whole list", 0, kBodies, {}, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"a short list", 2, 3, {{2, 5}, {5, 7}, {7, 0xFFFF}}, {2, 5, 7}},
      {"a link past the block", 6, 2, {{6, 1}, {1, 40}}, {6, 1}},
      {"a stored cycle", 4, 2, {{4, 1}, {1, 4}}, {4, 1}},
      {"a first body past the block", 9, 1, {}, {}},
  };
  for (const auto& c : kCases) {
    // Restores the chain 0 to 7 and clears the flags, because links and flags from the previous
    // case would otherwise carry over.
    for (u32 i = 0; i < kBodies; ++i) {
      Hro2_Wy__MovingBody b = GetBody(i);
      b.Flags = 0;
      PutBody(i, b);
      Link(i, i + 1 < kBodies ? i + 1 : 0xFFFF);
    }
    Hro2_Wy__SceneHeader h = GetHeader();
    h.FirstThing = c.First;
    h.ThingCount = c.Count;
    PutHeader(h);
    for (auto [from, to] : c.Links) Link(from, to);
    // Taken after PutHeader, so the later comparison shows that the walk leaves the first body and
    // the count as stored.
    const std::vector<u8> header(HeaderRow(), HeaderRow() + sizeof h);
    Run(JiWx__JoSme__JoDi__ByBz__Kwz_Ye);
    for (u32 i = 0; i < kBodies; ++i) {
      const bool flagged = std::find(c.Flagged.begin(), c.Flagged.end(), i) != c.Flagged.end();
      // The whole word is compared: a body off the list must still read 0, and a listed one
      // carries exactly the mask that WxWy_Ye sets on a single body.
      EXPECT_EQ(GetBody(i).Flags, flagged ? 0x1040 : 0) << c.Name << " body " << i;
    }
    EXPECT_TRUE(std::equal(header.begin(), header.end(), HeaderRow())) << c.Name;
    EXPECT_EQ(B->Status, 0) << c.Name;
  }
}

TEST_F(SceneThings, TheFourPlaceholdersLogAndReachNoScene) {
  const std::vector<u8> before = SceneBytes();
  for (JiWx__Handler h : {JiWx__JoSme__We__SmxGry, JiWx__JoSme__We__YoMu, JiWx__JoSme__We__YoMo,
                          JiWx__JoSme__We__SmxKweStx})
    Run(h);
  EXPECT_EQ(Find("WORK_TODO", 209).size(), 4u) << All();
  EXPECT_EQ(SceneBytes(), before);
  EXPECT_EQ(Sx->SceneRef, 0u);
}

glm::dvec3 V(const Hro1_Zz__Vec3& v) { return {v.x, v.y, v.z}; }

// The steering impulse as the handlers define it, in doubles.
glm::dvec3 ExpectedTurn(const Hro2_Wy__MovingBody& b, const Hro2_Wy__MovingBody& t, double w, bool toward,
                        bool level) {
  const glm::dmat3 R = Rotation(b.Transform);  // R[i] = row i
  const glm::dvec3 rate = V(b.TurnImpulse);
  const double r = glm::dot(rate, rate);
  // The gain fades as the body already turns and reaches 0 at r = 0.5; beyond that the formula
  // would go negative and reverse the push. With w = 1 and a rate of (0.5, 0, 0), r is 0.25 and g
  // is 8.
  const double g = r <= 0.5 ? 16.0 * w * (1.0 - 2.0 * r) : 0.0;
  glm::dvec3 out = rate;
  // Dotting with the rows expresses a world axis in the body's own axes, the frame in which the
  // impulse is kept.
  auto local = [&](glm::dvec3 a) { return glm::dvec3(glm::dot(R[0], a), glm::dot(R[1], a), glm::dot(R[2], a)); };
  if (toward) {
    const glm::dvec3 from(b.Transform.m[3][0], b.Transform.m[3][1], b.Transform.m[3][2]);
    const glm::dvec3 to(t.Transform.m[3][0], t.Transform.m[3][1], t.Transform.m[3][2]);
    // The two positions must differ, since normalize divides by their distance. Row 2 is the
    // direction the body faces.
    const glm::dvec3 d = glm::normalize(to - from), f = R[2];
    const double c = glm::dot(d, f);
    // Above this cosine the body counts as facing the target and gets no push.
    if (c < 0.9999) {
      // Near the opposite direction the cross product shrinks towards zero and its direction means
      // little, so the axis is set to zero and the push vanishes.
      const glm::dvec3 a = c < -0.999 ? glm::dvec3(0) : glm::cross(d, f);
      // The factor grows with the angle up to a cap: 1 for a target square to the side, 1.4142135
      // instead of 1.5 when c is -0.5. For an unrotated body with the target along +X the axis is
      // (0, -1, 0), so y changes by -g.
      out += std::min(1.0 - c, 1.4142135) * g * local(a);
    }
  }
  if (level) {
    const glm::dvec3 u = R[1];
    if (u.y < 0.9999) {
      // This is the cross product of world Y with the body's up row, the same order as d and f
      // above. Both terms use the gain of the starting rate, so the first does not weaken the
      // second.
      const glm::dvec3 a = u.y < -0.999 ? glm::dvec3(0) : glm::dvec3(u.z, 0, -u.x);
      out += std::min(1.0 - u.y, 1.4142135) * g * local(a);
    }
  }
  return out;
}

f32 Turns(std::mt19937& rng) { return std::uniform_real_distribution<f32>(-0.5f, 0.5f)(rng); }

TEST_F(SceneThings, SteeringAgreesWithGlmOnRandomBodies) {
  // The fixed seed lets a failing n be run again with the same draws.
  std::mt19937 rng(1977);
  // Rates up to 0.6 per axis let r reach 1.08, so the draws fall on both sides of the 0.5 cutoff.
  std::uniform_real_distribution<f32> unit(-1, 1), place(-20, 20), rate(-0.6f, 0.6f);
  const struct {
    JiWx__Handler Handler;
    bool Toward, Level;
  } kHandlers[] = {{JiWx__KaDri__GoDri__SeHe, true, false},
                   {JiWx__KaDri__GoDri__GaStxGry, false, true},
                   {JiWx__KaDri__GoDri__Se, true, true}};
  Sx->TargetBody = BodyRef(6);
  const u16 top = B->TopicFrame->NextFree;
  for (u32 n = 0; n < 10000; ++n) {
    // The handlers take turns over the draws: n = 4 picks the second, which only levels.
    const auto& h = kHandlers[n % 3];
    Hro2_Wy__MovingBody b = GetBody(2), t = GetBody(6);
    Hro1_Zz__Do09__TaVe__ChyGo__EULER(&b.Transform, Hro1_Zz__Vec2{Turns(rng), Turns(rng)}, Turns(rng));
    for (int i = 0; i < 3; ++i) b.Transform.m[3][i] = place(rng), t.Transform.m[3][i] = place(rng);
    b.TurnImpulse = {rate(rng), rate(rng), rate(rng)};
    b.Flags = 0;
    PutBody(2, b);
    PutBody(6, t);
    const f32 w = unit(rng);
    Mind(0, 0, 0, w);
    Current(2);
    Run(h.Handler);
    const glm::dvec3 want = ExpectedTurn(b, t, w, h.Toward, h.Level);
    const Hro2_Wy__MovingBody got = GetBody(2);
    // The tolerance is absolute below 1 and relative above it, so an expected 20 allows an error
    // of 0.0002.
    for (int i = 0; i < 3; ++i)
      ASSERT_NEAR((&got.TurnImpulse.x)[i], want[i], 1e-5 * std::max(1.0, std::abs(want[i]))) << n << " axis " << i;
    ASSERT_EQ(memcmp(&got.Transform, &b.Transform, sizeof b.Transform), 0) << n << ": steering never moves the pose";
    // Drops the slots pushed in this round; 10000 rounds would otherwise pile them up in the
    // frame.
    B->TopicFrame->NextFree = top;
  }
}

TEST_F(SceneThings, TheGainTable) {
  Sx->TargetBody = BodyRef(6);
  const struct {
    const char* Name;
    Hro1_Zz__Vec3 Rate;
    Hro1_Zz__Vec3 Target;  // body 2 sits at the origin facing +Z, upright
    u16 Flags;
    bool Turned;
  } kCases[] = {
      {"r = 0.5, target to the side", {0.5f, 0.5f, 0.0f}, {5, 0, 0}, 0x1020, false},
      {"target straight behind", {0, 0, 0}, {0, 0, -5}, 0x1020, false},
      {"upright and facing", {0, 0, 0}, {0, 0, 5}, 0, false},
      {"target to the side", {0, 0, 0}, {5, 0, 0}, 0x1020, true},
  };
  for (const auto& c : kCases) {
    Hro2_Wy__MovingBody b = GetBody(2), t = GetBody(6);
    // SetUp left body 2 at (2, 1, -2), so the pose is reset here for the target positions to be
    // directions from the origin.
    Hro1_Zz__Do09__TaVe__ChyGoVeRz(&b.Transform, 4);
    b.TurnImpulse = c.Rate;
    b.Flags = 0;
    t.Transform.m[3][0] = c.Target.x, t.Transform.m[3][1] = c.Target.y, t.Transform.m[3][2] = c.Target.z;
    PutBody(2, b);
    PutBody(6, t);
    Mind(0, 0, 0, 1);
    Current(2);
    Run(JiWx__KaDri__GoDri__Se);
    const Hro2_Wy__MovingBody got = GetBody(2);
    // The flags follow the angle, not the push. At r = 0.5 the gain is 0 and straight behind the
    // axis is zero, yet both cases set 0x1020; only a body already upright and facing sets
    // nothing.
    EXPECT_EQ(got.Flags, c.Flags) << c.Name;
    // A byte comparison, so even a zero that changed its sign would count as a turn.
    EXPECT_EQ(memcmp(&got.TurnImpulse, &c.Rate, sizeof c.Rate) != 0, c.Turned) << c.Name;
  }
}

TEST_F(SceneThings, ANonFiniteInputOrTurnRateChangesNothing) {
  Sx->TargetBody = BodyRef(6);
  const f32 inf = INFINITY, nan = NAN;
  for (f32 w : {nan, inf}) {
    const std::vector<u8> before = SceneBytes();
    Mind(0, 0, 0, w);
    Current(2);
    Run(JiWx__KaDri__GoDri__Se);
    EXPECT_EQ(SceneBytes(), before) << w;
  }
  Hro2_Wy__MovingBody b = GetBody(2);
  b.TurnImpulse = {nan, 0, 0};
  PutBody(2, b);
  Hro2_Wy__SceneHeader h = GetHeader();
  h.Yaw = inf;
  PutHeader(h);
  // Taken after both bad values are stored. Comparing bytes also lets the stored NaN match itself,
  // which a comparison of floats would not.
  const std::vector<u8> before = SceneBytes();
  Mind(0, 0, 0, 1);
  for (JiWx__Handler handler : {JiWx__KaDri__GoDri__Se, JiWx__KaDri__GoDri__GiTy}) {
    Current(2);
    Run(handler);
  }
  EXPECT_EQ(SceneBytes(), before);
}

TEST_F(SceneThings, YawFourIsAQuarterTurnAboutWorldY) {
  std::mt19937 rng(4);
  Hro2_Wy__SceneHeader h = GetHeader();
  h.Yaw = 4.0;
  PutHeader(h);
  const u16 top = B->TopicFrame->NextFree;
  for (u32 n = 0; n < 1000; ++n) {
    Hro2_Wy__MovingBody b = GetBody(5);
    Hro1_Zz__Do09__TaVe__ChyGo__EULER(&b.Transform, Hro1_Zz__Vec2{Turns(rng), Turns(rng)}, Turns(rng));
    // A position away from the origin would move if the turn were applied to it as well as to the
    // rotation.
    b.Transform.m[3][0] = 7, b.Transform.m[3][1] = 8, b.Transform.m[3][2] = 9;
    b.TurnImpulse = {0.25f, -0.5f, 0.125f};
    b.Flags = 0x0004;
    PutBody(5, b);
    Current(5);
    Run(JiWx__KaDri__GoDri__GiTy);
    const Hro2_Wy__MovingBody got = GetBody(5);
    // The body's rotation first, then the turn about world Y.
    const glm::dmat3 want = glm::dmat3(glm::eulerAngleY(glm::half_pi<double>())) * Rotation(b.Transform);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) ASSERT_NEAR(got.Transform.m[i][j], want[i][j], 1e-5) << n << " " << i << j;
    ASSERT_EQ(memcmp(got.Transform.m[3], b.Transform.m[3], 16), 0);
    // The turn adds 1.414 to the y rate alone, giving 0.914 here, and x must stay exact.
    ASSERT_FLOAT_EQ(got.TurnImpulse.y, -0.5f + 1.414f);
    ASSERT_EQ(got.TurnImpulse.x, 0.25f);
    // The earlier 0x0004 survives the OR with 0x1020.
    ASSERT_EQ(got.Flags, 0x1024);
    B->TopicFrame->NextFree = top;
  }
}

TEST_F(SceneThings, FollowCopiesTheLinkedBodysPoseOnly) {
  Hro2_Wy__MovingBody b = GetBody(1), l = GetBody(4);
  b.LinkedBody = BodyRef(4);
  b.Flags = 0x0200;
  PutBody(1, b);
  Hro1_Zz__Do09__TaVe__ChyGo__EULER(&l.Transform, Hro1_Zz__Vec2{0.1f, 0.2f}, 0.3f);
  // An unusual last value shows that the position row is copied with all four of its numbers,
  // while the rows above give only three.
  l.Transform.m[3][3] = 3.5f;
  PutBody(4, l);
  Current(1);
  Run(JiWx__KaDri__KwyCho);
  const Hro2_Wy__MovingBody got = GetBody(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(memcmp(got.Transform.m[i], l.Transform.m[i], 12), 0) << i;
  EXPECT_EQ(memcmp(got.Transform.m[3], l.Transform.m[3], 16), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(got.Transform.m[i][3], b.Transform.m[i][3]) << "the fourth column stays";
  EXPECT_EQ(got.Flags, 0x0200);
  EXPECT_EQ(memcmp(&got.TurnImpulse, &b.TurnImpulse, 12), 0);
}

TEST_F(SceneThings, ReachOnlyHandlersAndTouchesChangeNoValue) {
  Sx->TargetBody = BodyRef(1);
  Sx->SubjectBody = BodyRef(2);
  const std::vector<u8> before = SceneBytes();
  for (JiWx__Handler h :
       {JiWx__KaDri__GoRz__VaGoSte, JiWx__KaDri__GeDri__Gwe, JiWx__KaDri__GeDri__Kwu, JiWx__KaDri__GeDri__GwuZo,
        JiWx__KaDri__GeDri__GwyZo, JiWx__KaDri__Se__XYZ_Stx, JiWx__KaDri__Se__XYZ_Sta, JiWx__KaDri__Se__XYZ_Sti,
        JiWx__KaDri__Se__XYZ_Ste, JiWx__GeDx__ChyYe, JiWx__GeDx__MzBz__Snap_To_Frame}) {
    Current(3);
    Run(h);
    EXPECT_EQ(B->Status, 0);
  }
  EXPECT_EQ(SceneBytes(), before);
  // The scene was reached even though no byte of it changed, unlike with the placeholders, which
  // leave this at 0.
  EXPECT_EQ(Sx->SceneRef, (u64)kScene << 32);
}

TEST_F(SceneThings, WithoutTheSceneRecordOnlyTheSceneReferenceIsWritten) {
  // With no record to find, the yaw turn has no body to work on; the reference must be written all
  // the same, with status 0.
  Collection(TXKU_ATTIC, jiwx_scene::kLane)->JxKz_KuTi.Most = 0;  // no space-time records at all
  Current(3);
  Run(JiWx__KaDri__GoDri__GiTy);
  EXPECT_EQ(Sx->SceneRef, (u64)kScene << 32);
  EXPECT_EQ(B->Status, 0);
  Collection(TXKU_ATTIC, jiwx_scene::kLane)->JxKz_KuTi.Most = kLaneRecords;
}

// ---- Arrangement presets ---------------------------------------------------------------------
class Presets : public HandlerStore {
 protected:
  static constexpr u32 kBox = TXKU_ATTIC_BASE | 24;
  u8* Items = nullptr;
  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    Items = Rows(kBox, 264, 8, 313);
    ASSERT_NE(Items, nullptr);
    // Items differ from each other at every offset: neighbours are 57 apart modulo 256, and no
    // multiple of 57 up to 7 wraps to 0. A copy from the wrong item, or one that stops short,
    // therefore shows.
    for (u32 i = 0; i < 8 * 264; ++i) Items[i] = (u8)(i * 7 + i / 264);
    Recorder<13, 0>();
  }
  std::vector<u8> Item(u32 i) { return std::vector<u8>(Items + 264 * i, Items + 264 * (i + 1)); }
  // Builds the expected item 0 after a preset: the source's bytes, but with the two at 192 and 193
  // taken from the item that was in force.
  static std::vector<u8> Kept(std::vector<u8> v, const std::vector<u8>& in_force) {
    v[192] = in_force[192], v[193] = in_force[193];
    return v;
  }
};

TEST_F(Presets, APresetKeepsTheU16At192AndTheResetCopiesAll) {
  const std::vector<u8> start = Item(0);
  std::vector<std::vector<u8>> sources;
  for (u32 i = 1; i < 8; ++i) sources.push_back(Item(i));
  JiWx__GeDx__GeGu__Grid(B);
  // A second run must give the same result, so the kept word has to survive a repeat.
  JiWx__GeDx__GeGu__Grid(B);
  EXPECT_EQ(Item(0), Kept(Item(2), start));
  const struct {
    JiWx__Handler Handler;
    u32 Source;
  } kPresets[] = {{JiWx__GeDx__GeGu__Ring, 3}, {JiWx__GeDx__GeGu__Spiral, 4}, {JiWx__GeDx__GeGu__Dome, 5}};
  for (const auto& p : kPresets) {
    p.Handler(B);
    // Still compared with the word from the start, since no preset before this one may have
    // replaced it.
    EXPECT_EQ(Item(0), Kept(Item(p.Source), start)) << p.Source;
  }
  JiWx__GeDx__ChyStz(B);
  EXPECT_EQ(Item(0), Item(1)) << "the reset restores the kept word too";
  // Two grids, three presets and the reset each ran (13,0) once.
  EXPECT_EQ(Seen.size(), 6u);
  for (u32 i = 1; i < 8; ++i) EXPECT_EQ(Item(i), sources[i - 1]) << "sources are only read";
  EXPECT_EQ(B->GateSlots[YXTO_C0], nullptr);
}

TEST_F(Presets, WithoutTheCollectionOrItsItemsOnly13_0Runs) {
  const std::vector<u8> start = Item(0);
  JxKo__Ti_t* jx = Collection(TXKU_ATTIC, 24);
  // Items 0 to 2 remain, and the dome's source is item 5.
  jx->JxKz_KuTi.Most = 3;  // the presets past item 2 are missing: status 24, no copy
  JiWx__GeDx__GeGu__Dome(B);
  EXPECT_EQ(B->Status, ORV_OUT_OF_RANGE);
  EXPECT_EQ(Item(0), start);
  // The error would otherwise still stand when the next handlers run.
  B->Status = 0;
  jx->JxKz_KuTi.Ta.ElementType = 0;  // not set up
  for (JiWx__Handler h : {JiWx__GeDx__ChyStz, JiWx__GeDx__GeGu__Grid}) h(B);
  EXPECT_EQ(Item(0), start);
  // One entry each for the dome, the reset and the grid: (13,0) follows even when nothing could be
  // copied.
  EXPECT_EQ(Chained(), (std::vector<std::pair<u32, u32>>{{13, 0}, {13, 0}, {13, 0}}));
  Seen.clear();
  for (JiWx__Handler h : {JiWx__GeDx__Chain__Watch_Nxt, JiWx__GeDx__Chain__Trk_Nxt, JiWx__GeDx__All__Watch_One,
                          JiWx__GeDx__All__Trk_One})
    h(B);
  EXPECT_TRUE(Seen.empty()) << "the reserved selections do nothing";
}

}  // namespace
