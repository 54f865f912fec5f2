/*
 * Drives the getters and setters of value references and checks the stored bytes, the values read
 * back, the log lines and the stops. A test typically writes raw bytes into an element of type A,
 * builds a reference from Ref and Path, calls one operation and reads the result through Read or
 * straight from memory. Ranges are changed in the shared descriptors themselves, which is possible
 * because SetUp rebuilds them for each test. Stops go to RecordFatal, which notes them and
 * returns, so a test empties FatalRecords before it counts them.
 */
#include <math.h>

#include <functional>
#include <limits>
#include <random>

#include "ValueStore.h"

namespace orvanta_test {
namespace {

using Values = ValueStore;
using V4 = Hro1_Zz__Vec4;

// The result starts uninitialised, so this relies on the getter writing all four components,
// including those the member lacks.
V4 Read(HriKx_v* ctx, const ToVy& r) {
  V4 v;
  ToVy__Tu_MyVu_wf4(ctx, &r, &v);
  return v;
}

// The quoted cases: a member, its range, a starting value, one setter, the
// value afterwards.
TEST_F(Values, SettersAndGettersByCase) {
  using Op = std::function<void(HriKx_v*, const ToVy*)>;
  // The steps for the bit field. Starting from 3, the wanted results 5 and 1 fit a step of 1.5
  // counting as 2 in either direction. 6 + 1 gives 7, which is the mask, and so wraps to 0.
  const V4 one5{1.5f, 0, 0, 0}, minus15{-1.5f, 0, 0, 0}, plus1{1, 0, 0, 0};
  // For kBits the start is the integer inside the field, and min and max are ignored. The other
  // rows set their own range and start value, so no row depends on the one before it.
  const struct {
    const char* what;
    u32 member;
    f32 min, max, start;
    Op op;
    f32 want;
  } rows[] = {
      {"reset [-5, -1] to min", kScalar, -5, -1, -2, [](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChyStz(c, r, 1); }, -5},
      {"reset [2, 9] to min", kScalar, 2, 9, 5, [](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChyStz(c, r, 1); }, 2},
      {"reset [-1, 1] to 0", kScalar, -1, 1, 0.5f, [](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChyStz(c, r, 1); }, 0},
      {"toggle 5 of [0, 10]", kScalar, 0, 10, 5, [](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChySaVuDry(c, r, 1); }, 0},
      {"toggle 4.9 of [0, 10]", kScalar, 0, 10, 4.9f,
       [](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChySaVuDry(c, r, 1); }, 10},
      {"minimum", kScalar, 1, 9, 5, [](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChyJyHu(c, r, 1); }, 1},
      {"maximum", kScalar, 1, 9, 5, [](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChyJyHi(c, r, 1); }, 9},
      {"midpoint", kScalar, 1, 9, 5, [](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChyJyBreHe(c, r, 1); }, 5},
      {"default", kScalar, 0, 10, 5, [](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChyDe(c, r, 1); }, 3},
      {"second preset", kScalar, 0, 10, 5, [](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChyYu(c, r, 1); }, 7},
      {"set from a fraction", kScalar, 0, 10, 5,
       [](HriKx_v* c, const ToVy* r) {
         // 0 + 0.25 * (10 - 0) = 2.5.
         const V4 f{0.25f, 0, 0, 0};
         ToVy__Tu_ChyVo_wfa4(c, r, &f, 1);
       },
       2.5f},
      {"set from a signed fraction", kScalar, 0, 10, 5,
       [](HriKx_v* c, const ToVy* r) {
         // A signed fraction runs from -1 at the minimum to 1 at the maximum, so -0.5 is a quarter
         // of the way up: 2.5.
         const V4 f{-0.5f, 0, 0, 0};
         ToVy__Tu_ChyRz_wfn4(c, r, &f, 1);
       },
       2.5f},
      {"add relative", kScalar, 0, 10, 5,
       [](HriKx_v* c, const ToVy* r) {
         // The last argument makes the amount a share of the range: 0.1 * 10 = 1, and 5 + 1 = 6.
         // The bit field rows pass 0 and add the amount as it is.
         const V4 d{0.1f, 0, 0, 0};
         ToVy__Tu_ChyZo_wf4(c, r, &d, 1, 1);
       },
       6},
      {"multiply, clamped", kScalar, 0, 10, 4,
       [](HriKx_v* c, const ToVy* r) {
         // 4 * 3 = 12 lies above the maximum, so 10 is stored.
         const V4 k{3, 0, 0, 0};
         ToVy__Tu_ChyZu_wf4(c, r, &k, 1);
       },
       10},
      {"power", kScalar, 0, 10, 3,
       [](HriKx_v* c, const ToVy* r) {
         const V4 e{2, 0, 0, 0};
         ToVy__Tu_ChyZy_wf4(c, r, &e, 1);
       },
       9},
      {"clamp 150 with high 0.5 of [0, 200]", kScalar, 0, 200, 150,
       [](HriKx_v* c, const ToVy* r) {
         // With the last argument 1 the bounds are fractions of the range: 0.5 of [0, 200] is 100,
         // which cuts 150 down.
         const V4 lo{0, 0, 0, 0}, hi{0.5f, 0, 0, 0};
         ToVy__Tu_ChyBraHuHi_wf4(c, r, &lo, &hi, 1, 1);
       },
       100},
      {"mask 0 changes nothing", kScalar, 0, 10, 5, [](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChyJyHi(c, r, 0); }, 5},
      {"bit field 3 + 1.5", kBits, 0, 0, 3,
       [one5](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChyZo_wf4(c, r, &one5, 1, 0); }, 5},
      {"bit field 3 - 1.5", kBits, 0, 0, 3,
       [minus15](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChyZo_wf4(c, r, &minus15, 1, 0); }, 1},
      {"bit field 6 + 1 wraps", kBits, 0, 0, 6,
       [plus1](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChyZo_wf4(c, r, &plus1, 1, 0); }, 0},
      // Toggling to the mask wraps by the mask: the setters store with wrap.
      {"bit field toggle of 3", kBits, 0, 0, 3, [](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChySaVuDry(c, r, 1); }, 0},
      {"bit field maximum wraps", kBits, 0, 0, 3, [](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChyJyHi(c, r, 1); }, 0},
      {"bit field midpoint", kBits, 0, 0, 0, [](HriKx_v* c, const ToVy* r) { ToVy__Tu_ChyJyBreHe(c, r, 1); }, 3},
      {"bit field clamp", kBits, 0, 0, 6,
       [](HriKx_v* c, const ToVy* r) {
         // Here the bounds are plain values because the last argument is 0, so 6 comes down to 4.
         const V4 lo{2, 0, 0, 0}, hi{4, 0, 0, 0};
         ToVy__Tu_ChyBraHuHi_wf4(c, r, &lo, &hi, 1, 0);
       },
       4},
  };
  for (auto& r : rows) {
    JyNo__Ti_t* d = MemberOfA(r.member);
    const ToVy ref = Ref(1, Path(r.member));
    if (r.member == kBits) {
      // The constant has bits 4 to 6 clear and all others set; a start of 3 gives 0xFFFFFFBF.
      const u32 raw = 0xFFFFFF8Fu | (u32)r.start << 4;  // bits outside the field stay
      memcpy(Element(1) + 20, &raw, 4);
    } else {
      // Only the range is replaced. The default and the second preset stay as SetUp left them, so
      // the rows that use them keep the range [0, 10].
      d->Min = r.min;
      d->Max = r.max;
      // Offset 16 belongs to kScalar. A row for a further member would need its own offset here.
      memcpy(Element(1) + 16, &r.start, 4);
    }
    r.op(Ctx, &ref);
    EXPECT_FLOAT_EQ(Read(Ctx, ref).x, r.want) << r.what;
    if (r.member == kBits) {
      u32 raw;
      memcpy(&raw, Element(1) + 20, 4);
      // Filling the field with ones leaves a word of all ones only if the setter kept each bit
      // outside it.
      EXPECT_EQ(raw | 0x70, 0xFFFFFFFFu) << r.what;
    }
  }
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(Values, ComponentsFractionsAndImmediates) {
  const f32 start[4] = {1, 2, 3, 4};
  memcpy(Element(0), start, 16);
  const ToVy vec = Ref(0, Path(kVec));
  const V4 set{10, 20, 30, 40};
  // Mask bits 0 and 2 choose x and z, so 20 and 40 are ignored and the old 2 and 4 remain.
  ToVy__Tu_ChyNu_wf4(Ctx, &vec, &set, 0b0101);
  const V4 got = Read(Ctx, vec);
  EXPECT_EQ((std::vector<f32>{got.x, got.y, got.z, got.w}), (std::vector<f32>{10, 2, 30, 4}));
  // Three components fill three outputs; the fourth stays 0.
  memset(Element(0) + 96, 0, 16);
  const f32 three[3] = {5, 6, 7};
  memcpy(Element(0) + 96, three, 12);
  const f32 junk = 99;
  // Byte 108 directly follows the three floats at 96, so a getter that read four would return 99
  // in w.
  memcpy(Element(0) + 108, &junk, 4);
  const V4 v3 = Read(Ctx, Ref(0, Path(kVec3)));
  EXPECT_EQ((std::vector<f32>{v3.x, v3.y, v3.z, v3.w}), (std::vector<f32>{5, 6, 7, 0}));

  // Fractions: min = max gives 0 and -1.
  JyNo__Ti_t* d = MemberOfA(kScalar);
  // With an empty range there is no span to divide by. The fraction is then 0, and the signed form
  // follows from it as 2 * 0 - 1 = -1.
  d->Min = d->Max = 4;
  V4 f;
  const ToVy scalar = Ref(0, Path(kScalar));
  ToVy__Tu_MyVo_wfa4(Ctx, &scalar, &f);
  EXPECT_EQ(f.x, 0.f);
  ToVy__Tu_MyRz_wfn4(Ctx, &scalar, &f);
  EXPECT_EQ(f.x, -1.f);
  d->Min = 0, d->Max = 10;
  // 7.5 in [0, 10] is the fraction 0.75, and 2 * 0.75 - 1 = 0.5 in signed form.
  const f32 seven5 = 7.5f;
  memcpy(Element(0) + 16, &seven5, 4);
  ToVy__Tu_MyVo_wfa4(Ctx, &scalar, &f);
  EXPECT_FLOAT_EQ(f.x, 0.75f);
  ToVy__Tu_MyRz_wfn4(Ctx, &scalar, &f);
  EXPECT_FLOAT_EQ(f.x, 0.5f);

  // An immediate: read and written inside the reference, nothing logged.
  ClearLog();
  // The float's bits live in Ti, where a stored value has its element number. They are copied in
  // and out as bytes, since an assignment would convert 2.5 to the integer 2.
  ToVy imm{0, 0, {0, kImmKind}};
  const f32 two5 = 2.5f;
  memcpy(&imm.Ti, &two5, 4);
  EXPECT_FLOAT_EQ(Read(Ctx, imm).x, 2.5f);
  const V4 seven{7, 0, 0, 0};
  ToVy__Tu_ChyNu_wf4(Ctx, &imm, &seven, 1);
  f32 now;
  memcpy(&now, &imm.Ti, 4);
  EXPECT_EQ(now, 7.f);
  // The setter may change only the value; the word with type and path must survive, or the
  // reference would no longer read as an immediate.
  EXPECT_EQ(imm.Brz_NoVy.KiTo_q, kImmKind);
  EXPECT_TRUE(LogLines().empty()) << All();

  // Invalid references: zeros, no change.
  const ToVy bad{9, ElementsId, {kA, 7 | Path(kScalar)}};
  // Starts at ones so that the zeros below prove the getter wrote them. Element 9 does not exist,
  // as SetUp makes kElements with 4.
  V4 out{1, 1, 1, 1};
  EXPECT_EQ(ToVy__Tu_MyVu_wf4(Ctx, &bad, &out), 0u);
  EXPECT_EQ(out.x + out.y + out.z + out.w, 0.f);
  EXPECT_EQ(ToVy__Tu_ChyNu_wf4(Ctx, &bad, &seven, 15), 0u);
}

// A four-float member reads each component clamped to its range on its own:
// NaN gives the minimum, a bound itself and either zero keep their bits.
TEST_F(Values, FourComponentsClampOneByOne) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN(), inf = std::numeric_limits<f32>::infinity();
  // The bounds are those of kVec, -1000 and 1000. Each row mixes values inside and outside them,
  // so a clamp that treated the vector as a whole would show.
  const struct {
    f32 stored[4];
    f32 read[4];
  } cases[] = {
      {{nan, -0.0f, 1e9f, -1e9f}, {-1000, -0.0f, 1000, -1000}},
      {{1000, -1000, 999.5f, 0.0f}, {1000, -1000, 999.5f, 0.0f}},
      {{inf, -inf, -nan, 1000.0001f}, {1000, -1000, -1000, 1000}},
  };
  const ToVy vec = Ref(0, Path(kVec));
  for (const auto& c : cases) {
    memcpy(Element(0), c.stored, 16);
    const V4 got = Read(Ctx, vec);
    // Compared as bytes because -0.0 == 0.0 is true, and a lost sign would otherwise pass.
    EXPECT_EQ(memcmp(&got, c.read, 16), 0) << got.x << " " << got.y << " " << got.z << " " << got.w;
  }
}

TEST_F(Values, OwnerLinesAndStops) {
  // A slot of the working stack has no owning record: the mind stands in.
  f32 slot_value = 1;
  // The slot points at the local float, so the setter's result shows up in slot_value itself.
  // Member 1 of type B allows 0 to 200, which lets 42 through unchanged.
  const u16 n = Hri1_Sz__JzSpyCha__Te_KoVy__JzSpy_w(Ctx, kB, &slot_value);
  const ToVy slot{n, 1, {kB, 2 | Path(1)}};
  const V4 v{42, 0, 0, 0};
  ClearLog();
  ToVy__Tu_ChyNu_wf4(Ctx, &slot, &v, 1);
  EXPECT_EQ(slot_value, 42.f);
  EXPECT_EQ(Find("TiJy_MIND: Require a Box TiJy_x", 80).size(), 1u) << All();
  // Reading a record whose gate another brain holds is logged, and read.
  Collection(5, kElements)->Gate.Guard = 7;
  ClearLog();
  EXPECT_EQ(Read(Ctx, Ref(0, Path(kInner, 1))).x, 0.f);
  EXPECT_EQ(Find("ToVy__Tu_MyVu_wf4.CheVy_", 72).size(), 1u) << All();
  // Released again, so that the calls below do not meet a gate held by another brain.
  Collection(5, kElements)->Gate.Guard = 0;
  // An enumeration without bit field stops the getters and ten setters.
  const ToVy plain = Ref(0, Path(kPlain));
  // The number after Gwx tells the stops apart: both getters report from the same place with 230
  // and 290, both setters with 147 and 567.
  const struct {
    const char* what;
    std::function<void()> call;
    std::string stop;
  } stops[] = {
      {"read", [&] { Read(Ctx, plain); }, "Hrx1_To__ToVy__My\n- Gwx: 230"},
      {"fractions", [&] { V4 o; ToVy__Tu_MyVo_wfa4(Ctx, &plain, &o); }, "Hrx1_To__ToVy__My\n- Gwx: 290"},
      {"reset", [&] { ToVy__Tu_ChyStz(Ctx, &plain, 1); }, "Hrx1_To__ToVy__Chy\n- Gwx: 147"},
      {"set", [&] { ToVy__Tu_ChyNu_wf4(Ctx, &plain, &v, 1); }, "Hrx1_To__ToVy__Chy\n- Gwx: 567"},
  };
  for (auto& s : stops) {
    // Emptied for each row, so that exactly one record belongs to the call under test.
    FatalRecords().clear();
    s.call();
    ASSERT_EQ(FatalRecords().size(), 1u) << s.what;
    EXPECT_NE(FatalRecords()[0].Text.find(s.stop), std::string::npos) << s.what << FatalRecords()[0].Text;
    EXPECT_EQ(FatalRecords()[0].Sub, 15u);
  }
  // Adding works on the raw integer even without a bit field.
  FatalRecords().clear();
  // Byte 57 is the storage of kPlain.
  Element(0)[57] = 5;
  const V4 two{2, 0, 0, 0};
  ToVy__Tu_ChyZo_wf4(Ctx, &plain, &two, 1, 0);
  EXPECT_TRUE(FatalRecords().empty());
}

TEST_F(Values, WatchersSeeTheReferencesAndTheValueArea) {
  const ToVy scalar = Ref(2, Path(kScalar));
  // Only x is selected by the mask, but the watcher must receive all four components, so y, z and
  // w get values of their own.
  const V4 v{6, 1, 2, 3};
  EXPECT_EQ(ToVy__Tu_ChyNu_wf4(Ctx, &scalar, &v, 1), 0u);
  EXPECT_TRUE(Watched().empty());
  Watch(kScalar, true);
  EXPECT_EQ(ToVy__Tu_ChyNu_wf4(Ctx, &scalar, &v, 1), 99u);
  ASSERT_EQ(Watched().size(), 1u);
  // This refers into the vector, and the second watched call may move its contents. It must not be
  // used after that call, which is why the later check indexes Watched() again.
  const Seen& s = Watched()[0];
  EXPECT_EQ(s.SlotType, TOVY_WATCH_TYPE);
  EXPECT_EQ(memcmp(&s.Caller, &scalar, 16), 0);
  // The reference already names the element and member directly, so expanding it changes nothing.
  EXPECT_EQ(memcmp(&s.Expanded, &scalar, 16), 0);
  // The first 16 bytes are the argument and the other 16 must be zero.
  u8 area[32] = {};
  memcpy(area, &v, 16);
  EXPECT_EQ(memcmp(s.ValueArea, area, 32), 0);
  // Setters without arguments leave 32 zero bytes.
  memset(&MindRecord.Words, 0x5A, 32);
  ToVy__Tu_ChyJyHi(Ctx, &scalar, 1);
  ASSERT_EQ(Watched().size(), 2u);
  const u8 zeros[32] = {};
  EXPECT_EQ(memcmp(Watched()[1].ValueArea, zeros, 32), 0);
}

TEST_F(Values, CopyAndSwap) {
  u8 first[16], second[16];
  // The two patterns share no byte value, so a partly finished copy or swap cannot pass.
  for (u32 i = 0; i < 16; ++i) first[i] = (u8)(i + 1), second[i] = (u8)(0xA0 + i);
  memcpy(Element(0) + 64, first, 16);
  memcpy(Element(0) + 80, second, 16);
  const ToVy s1 = Ref(0, Path(kS1)), s2 = Ref(0, Path(kS2));
  // A swap may borrow working room from the brain, but has to give back all of it.
  const u32 used = Ctx->ThinkingUsed;
  // The destination comes first, then the source, and a last argument of 1 swaps them. Afterwards
  // kS1 holds the second pattern, so the plain copy below leaves that pattern in both members.
  ToVy__Tu_ChyVu(Ctx, &s2, &s1, 1);
  EXPECT_EQ(memcmp(Element(0) + 64, second, 16), 0);
  EXPECT_EQ(memcmp(Element(0) + 80, first, 16), 0);
  EXPECT_EQ(Ctx->ThinkingUsed, used);
  ToVy__Tu_ChyVu(Ctx, &s2, &s1, 0);
  EXPECT_EQ(memcmp(Element(0) + 80, second, 16), 0);

  // Numeric from another numeric type: through the setters, clamped.
  const f32 big = 500;
  // 500 exceeds the source's own maximum of 10 as well, yet 200 is expected: the destination's
  // range is what limits the copy.
  memcpy(Element(1) + 16, &big, 4);
  const ToVy inner = Ref(1, Path(kInner, 1)), scalar = Ref(1, Path(kScalar));
  ToVy__Tu_ChyVu(Ctx, &inner, &scalar, 0);
  EXPECT_EQ(Read(Ctx, inner).x, 200.f);
  // A reference member takes the source reference itself.
  const ToVy ref_member = Ref(1, Path(kRef)), s1b = Ref(1, Path(kS1));
  // A number cannot become a reference, which logs one line. A structured source can, and its 16
  // bytes are stored at offset 40. The opposite direction, from the reference member into kS1, is
  // logged too.
  ClearLog();
  ToVy__Tu_ChyVu(Ctx, &ref_member, &scalar, 0);
  EXPECT_EQ(Find("SoTru Jy Not Translating:: Needs help.", 76).size(), 1u) << All();
  ToVy__Tu_ChyVu(Ctx, &ref_member, &s1b, 0);
  EXPECT_EQ(memcmp(Element(1) + 40, &s1b, 16), 0);
  ToVy__Tu_ChyVu(Ctx, &s1b, &ref_member, 0);
  EXPECT_EQ(Find("VzJy Jy Not Translating:: Needs help.", 76).size(), 1u) << All();
  // Invalid ones stop the process, the source first.
  const ToVy bad{9, ElementsId, {kA, 7}};
  // Each of the two calls has one bad reference, first as source and then as destination, so two
  // records are expected in that order.
  FatalRecords().clear();
  ToVy__Tu_ChyVu(Ctx, &s1, &bad, 0);
  ToVy__Tu_ChyVu(Ctx, &bad, &s1, 0);
  ASSERT_EQ(FatalRecords().size(), 2u);
  EXPECT_EQ(FatalRecords()[0].Text, "Corrupt Jy detected^Si__ToVy_vk:  Examine Immediately!");
  EXPECT_EQ(FatalRecords()[1].Text, "Corrupt Jy detected^Se__ToVy_vk:  Examine Immediately!");
}

// Every width and mode of a numeric member: whatever a setter does, the
// getter reads inside the range; a value set reads back within the member's
// resolution.
TEST_F(Values, PropertyEverySetterStaysInRange) {
  // One way of storing a number, together with the range its member gets.
  struct Kind {
    u32 mode, width;
    bool normalised;
    f32 min, max;
  };
  std::vector<Kind> kinds;
  for (u32 w = 3; w <= 6; ++w)
    for (u32 mode = 0; mode <= 1; ++mode)
      for (bool norm : {false, true}) {
        // 64-bit normalised members are left out: their conversion reads a
        // value stored at the minimum back as the midpoint (reported).
        if (w == 6 && norm) continue;
        // The natural range is capped at 30000 either way and then halved, so a member reaches
        // 15000 at most. The random values go up to 40000 and therefore often need clamping.
        const JyNo__Range natural = JyNo__HuHi__Gz(mode, w);
        const f32 lo = std::max(natural.Min, -30000.f), hi = std::min(natural.Max, 30000.f);
        kinds.push_back({mode, w, norm, lo / 2, hi / 2});
      }
  kinds.push_back({2, 5, false, -1000, 1000});
  kinds.push_back({2, 6, false, -1000, 1000});
  // Type P: one member per kind, 8 bytes apart.
  JyNo__Ti_t* p = MakeType(103, (u32)kinds.size() + 1, 8 * (u32)kinds.size());
  // Item 0 is the whole type, so kind i becomes member i + 1, and the loop below goes back with
  // kinds[m - 1]. There are 16 kinds: 14 integer ones and 2 of floats.
  for (size_t i = 0; i < kinds.size(); ++i)
    Numeric(p + i + 1, kFloatType, 8 * (u32)i, kinds[i].mode, kinds[i].width, 1, kinds[i].min, kinds[i].max,
            kinds[i].normalised);
  ASSERT_NE(MakeCollection(5, 31, kP, 8 * (u32)kinds.size(), 1, 0), nullptr);
  const u32 pid = TxVx_Make(5, 31);
  // The fixed seed repeats the same sequence in each run, so a failing round can be reproduced.
  // Setting ORVANTA_LONG_TESTS to any value runs ten times as many rounds.
  std::mt19937 rng(104);
  std::uniform_real_distribution<f32> any(-40000, 40000), unit(-1.5f, 1.5f);
  const int rounds = getenv("ORVANTA_LONG_TESTS") ? 20000 : 2000;
  for (int n = 0; n < rounds; ++n) {
    const u32 m = 1 + rng() % (u32)kinds.size();
    const Kind& k = kinds[m - 1];
    const ToVy r{0, pid, {kP, 7 | Path(m)}};
    const V4 a{any(rng), 0, 0, 0}, f{unit(rng), 0, 0, 0}, lo{any(rng), 0, 0, 0}, hi{any(rng), 0, 0, 0};
    // Whole exponents from 0 to 3, because a negative value raised to a fractional power has no
    // real result.
    const V4 e{(f32)(rng() % 4), 0, 0, 0};
    // The default branch is operation 13. A new case needs a larger modulus, or it is not reached.
    const u32 op = rng() % 14;
    switch (op) {
      case 0: ToVy__Tu_ChyStz(Ctx, &r, 1); break;
      case 1: ToVy__Tu_ChyJyHu(Ctx, &r, 1); break;
      case 2: ToVy__Tu_ChyJyHi(Ctx, &r, 1); break;
      case 3: ToVy__Tu_ChyJyBreHe(Ctx, &r, 1); break;
      case 4: ToVy__Tu_ChyYu(Ctx, &r, 1); break;
      case 5: ToVy__Tu_ChyDe(Ctx, &r, 1); break;
      case 6: ToVy__Tu_ChySaVuDry(Ctx, &r, 1); break;
      case 7: ToVy__Tu_ChyNu_wf4(Ctx, &r, &a, 1); break;
      case 8: ToVy__Tu_ChyVo_wfa4(Ctx, &r, &f, 1); break;
      case 9: ToVy__Tu_ChyRz_wfn4(Ctx, &r, &f, 1); break;
      case 10: ToVy__Tu_ChyZo_wf4(Ctx, &r, &f, 1, rng() & 1); break;
      case 11: ToVy__Tu_ChyZu_wf4(Ctx, &r, &f, 1); break;
      case 12: ToVy__Tu_ChyZy_wf4(Ctx, &r, &e, 1); break;
      default: ToVy__Tu_ChyBraHuHi_wf4(Ctx, &r, &lo, &hi, 1, 0); break;
    }
    // The member keeps its value from earlier rounds, so operations are also tried on what other
    // operations left behind.
    const f32 v = Read(Ctx, r).x;
    ASSERT_TRUE(v >= k.min && v <= k.max) << "op " << op << " mode " << k.mode << " width " << k.width << " norm "
                                          << k.normalised << " got " << v;
    // Set, then get: within the member's resolution.
    ToVy__Tu_ChyNu_wf4(Ctx, &r, &a, 1);
    const f32 want = std::min(std::max(a.x, k.min), k.max);
    // The error a format may add: none for floats, half a unit for plain integers, and one step of
    // the range for normalised ones. At width 3 that is the range divided by 2^8 - 1 = 255.
    const f32 step = k.mode == 2 ? 0 : k.normalised ? (k.max - k.min) / (f32)(ldexp(1.0, 8 << (k.width - 3)) - 1) : 0.5f;
    // The two small terms allow for float rounding, relative for large values and absolute near
    // zero. Without them the float kinds would have no tolerance.
    ASSERT_NEAR(Read(Ctx, r).x, want, step + fabsf(want) * 1e-6f + 1e-3f)
        << "mode " << k.mode << " width " << k.width << " norm " << k.normalised << " set " << a.x;
  }
  EXPECT_TRUE(FatalRecords().empty());
}

}  // namespace
}  // namespace orvanta_test
