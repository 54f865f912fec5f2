// A composed screen on the handlers' store, driven frame by frame: the real
// add builds screen 0's art bank from its channel's templates (a root box,
// two boxes in it, one box in the first of those, and a shape element
// beside them), the real refresh rebuilds it, and the real frame update lays
// it out and hands every command of the queue written the frame before to a
// recording output. No replica tool is bound to the render target, as in
// the program today: each element stops at its work state (abort 17) and is
// drawn as the overlay of that code's class, with its own rectangle.
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../Dy01__Hrx/Hrx0_Ta/EditorStore.h"
#include "../../Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "HostBox.h"
#include "Hre5_Kwy.h"
#include "Hri3_Ne.h"
#include "Hrx0_Ta.h"
#include "Hry0_Bri.h"
#include "Hry5_Smz.h"

namespace orvanta_test {
namespace {

constexpr u32 kTemplates = TXKU_ATTIC_BASE | 31;  // the channel's template tree
constexpr u32 kBoxRows = TXKU_STUDY_BASE | 113;   // ByBz records of the four boxes
constexpr u32 kShapes = TXKU_STUDY_BASE | 114;    // shape elements
constexpr u32 kContent = TXKU_STUDY_BASE | 119;   // the boxes' content items
constexpr u32 kTextures = TXKU_STUDY_BASE | 120;  // texture records the style rows name
constexpr u32 kNode = sizeof(ArtInstance);
constexpr u32 kRowBytes = kNode + 32;
constexpr u32 kStyleRowBase = 79, kTextureWord = 23;
constexpr u32 kWidth = 640, kHeight = 480;

struct Rect {
  u32 X0, X1, Y0, Y1;
  bool operator==(const Rect&) const = default;
};

// Where an edge lies on its axis of the parent (slot 2): its low edge, its
// centre or its high edge. Reference points give exact pixels where
// fractions of 1/65535 would not.
enum At : u16 { Low, Mid, High };

// The placement spec overlays the record's first 48 bytes: the edges lie
// in bytes 10-45, where the offsets and margins they cover weigh nothing
// (the layout context's axis scales are 0).
void Place(ArtInstance* a, At x0, At x1, At y0, At y1) {
  Hri3_Ne__Placement spec{};
  const At at[4] = {x0, x1, y0, y1};
  for (u32 k = 0; k < 4; ++k) {
    // Reference 0 is the parent's same edge, 1 its opposite one, 2 its centre.
    const bool low_edge = (k & 1) == 0;
    const u16 ref = at[k] == Mid ? 2 : (at[k] == Low) == low_edge ? 0 : 1;
    spec.Edge[k][0] = (u16)(2 | ref << 8);
  }
  spec.Edge[4][0] = 2 | 3u << 8;                      // z0 = 0
  spec.Edge[5][0] = 2 | 3u << 8, spec.Edge[5][1] = 1;  // z1 = the parent's depth
  memcpy((u8*)a + 8, (const u8*)&spec + 8, sizeof spec - 8);
}

class ComposedQueues : public HandlerStore {
 protected:
  struct Frame {
    u64 Reference;
    u32 Queue;
    std::vector<HryVisualCommand> Commands;
  };
  static inline std::vector<HryVisualCommand>* tOut = nullptr;
  static inline f64 tNow = 10.0;

  Hry5_Smz__OutputHooks Saved{};
  Hra5_Ka__MxPo_t* S = nullptr;
  ContainerState* State = nullptr;
  u8* Channel = nullptr;
  u16 ScreenSlot = 0;
  std::vector<HryVisualCommand> Out;
  std::vector<Frame> Frames;

  void SetUp() override {
    HandlerStore::SetUp();
    if (HasFatalFailure()) return;
    Saved = Hry5_Smz__Output;
    tOut = &Out;
    Hry5_Smz__Output.Framebuffer = [](HriKx_v*, Hry5_Smz__Sy_t*) -> u32 { return 1; };
    Hry5_Smz__Output.Command = [](HriKx_v*, Hry5_Smz__Sy_t*, const Hry5_Smz__WzTra_t*, const HryVisualCommand* c) {
      tOut->push_back(*c);
    };
    Hry5_Smz__Output.Stop = [] {};
    Hry5_Smz__Output.Clock = [] { return tNow; };
    SyKi_l.Flags = 0;

    State = (ContainerState*)Rows(HRI3_MARKERS, sizeof(ContainerState), 1, CONTAINER_STATE_TYPE);
    auto* session = (SyKwi__Smz_t*)Rows(HRZ4_BU_HOST_SESSION, sizeof(SyKwi__Smz_t));
    session->SessionFlags = HRZ4_BU_SESSION_FORCE_UPDATES;
    Rows(HRY5_TARGETS, sizeof(Hry5_Smz__Sy_t), 1, HRY5_TARGET_TYPE);
    S = (Hra5_Ka__MxPo_t*)Rows(JIWX_SCREENS, sizeof(Hra5_Ka__MxPo_t), 1, HRY5_SCREEN_TYPE);
    S->Display.Width = kWidth, S->Display.Height = kHeight, S->Display.RefreshRate = 60;
    S->Display.NativeWidth = kWidth, S->Display.NativeHeight = kHeight;
    // The user's study keeps its channel rows at the new-display box.
    Channel = Rows(HRY5_NEW_DISPLAYS, 48, 1, 380);
    ASSERT_TRUE(State && S && Channel);
    Editor();
    if (HasFatalFailure()) return;
    Styles();
    Templates();
    ClearLog();
  }
  void TearDown() override {
    if (S && S->KaDru.QuadCapacity) Hry0_Bri__MxPo__HriKu__Chx(B, S);
    Hry5_Smz__Output = Saved;
    tOut = nullptr;
    SyKi_l.Flags = 0;
    HandlerStore::TearDown();
  }

  // The brain's editor record, as the collection creator needs it: package
  // 5's lanes, pool 1, and the sizes of the art instance and command types.
  void Editor() {
    constexpr u32 kEditors = 23;
    SyKi_l.Hrz5_Ki__Ko.HrxKu_Sz__Gri_wu = 1;
    ASSERT_NE(MakeCollection(5, kEditors, 700, 256, 2, 0), nullptr);
    BindEditor((u8*)B->Mind, StoreFixture::Record(5, kEditors, 0), StoreFixture::Record(5, kEditors, 1),
               TxVx_Make(5, kEditors), kFields, 20);
    JxKo__Ti_t* types = Collection(0, 7);
    constexpr u32 kTypeRecords = 450;
    const KuTi__Pair pair{TxVx_Make(0, 0), Tx_TiJy__JyKo_k};
    ASSERT_EQ(KuTi__HrxKuHi__GyChyNy__Yz_q(&Brain, &types->JxKz_KuTi, kTypeRecords, &pair), 0u);
    types->JxKz_KuTi.Most = types->JxKz_KuTi.Fo = kTypeRecords;
    for (auto [type, size] : {std::pair<u32, u32>{ART_INSTANCE_TYPE, kRowBytes}, {HRY_VISUAL_COMMAND_TYPE, 32u}}) {
      u8* t = StoreFixture::Record(0, 7, type);
      memset(t, 0, 608);
      memcpy(t + 8, "\1\0\0\0\1\0\0\0", 8);  // named
      memcpy(t + 140, &size, 4);
    }
  }

  JxKo__Ti_t* Bank(u32 id, u32 rows) {
    JxKo__Ti_t* jx = MakeCollection(TxVx_Package(id), TxVx_Index(id), ART_INSTANCE_TYPE, kRowBytes, rows, 0);
    if (!jx) return nullptr;
    jx->JxKz_KuTi.NodeOffset = kNode;
    memset(jx->JxKz_KuTi.Data, 0, (u64)kRowBytes * rows);
    return jx;
  }
  static ArtInstance* Row(JxKo__Ti_t* jx, u32 i) { return (ArtInstance*)(jx->JxKz_KuTi.Data + (u64)kRowBytes * i); }
  static u64 Ref(u32 id, u32 i) { return Hrx0_Ta__ElementRefMake(id, i); }
  static void Enable(u8* element) {
    const u32 flags = HRY_ELEMENT_ENABLED, none = HRY_NO_ANIMATION;
    const u16 no_fade = 0xFFFF;
    memcpy(element + HRY_ELEMENT_FLAGS_AT, &flags, 4);
    memcpy(element + HRY_ELEMENT_PERIOD_AT, &none, 4);
    memcpy(element + HRY_ELEMENT_FADE_AT, &no_fade, 2);
  }

  // The default style: row entry 8 + class names texture record `class`,
  // whose word 23 is the texture (a reference) the overlay of that class
  // carries.
  u8* Texture = nullptr;
  void Styles() {
    Rows(HRI3_STYLE_CHOICE, 32);
    u8* style = Rows(HRI3_DEFAULT_STYLES, 1696);
    Texture = Rows(kTextures, 8 * (kTextureWord + 1), 8);
    for (u32 c = 0; c < 8; ++c) {
      const u64 record = Ref(kTextures, c), texture = Ref(0xC0FFEE00 + c, c);
      memcpy(style + 8 * (kStyleRowBase + 8 + c), &record, 8);
      memcpy(Texture + 8 * (kTextureWord + 1) * c + 8 * kTextureWord, &texture, 8);
    }
  }
  u64 TextureOfClass(u32 c) const {
    u64 t;
    memcpy(&t, Texture + 8 * (kTextureWord + 1) * (c & 7) + 8 * kTextureWord, 8);
    return t;
  }

  // The root box's template; its content: box 1 (holding box 3), box 2 and
  // a shape element. The view templates: 0 shows nothing, 170 a shape.
  void Templates() {
    JxKo__Ti_t* templates = Bank(kTemplates, 2);
    JxKo__Ti_t* view = Bank(HRI3_VIEW_TEMPLATES, 180);
    JxKo__Ti_t* content = MakeCollection(TXKU_STUDY, TxVx_Index(kContent), HRI3_BANK_ITEM_TYPE, kRowBytes, 4, 2, 0x20);
    ASSERT_TRUE(templates && view && content);
    memset(content->JxKz_KuTi.Data, 0, (u64)kRowBytes * 4);
    const JxRe__Ti_t groups[2] = {{0, 3, 3, 0}, {3, 1, 1, 0}};
    memcpy(content->JxRe_KuTi.Data, groups, sizeof groups);
    u8* boxes = Rows(kBoxRows, sizeof(ByBz), 4, BYBZ_TYPE);
    u8* shapes = Rows(kShapes, 192, 2, HRY_KIND_GRZ);
    ASSERT_TRUE(boxes && shapes);
    for (u32 k = 0; k < 4; ++k) {
      ByBz* b = (ByBz*)(boxes + sizeof(ByBz) * k);
      Enable((u8*)b);
      b->ShowMask = 0xFF;
      b->Zoom = 1;
    }
    for (u32 k = 0; k < 2; ++k) Enable(shapes + 192 * k);
    ((ByBz*)boxes)->ContentGroup = Ref(kContent, 0);
    ((ByBz*)boxes)->ItemsShown = 3;
    ((ByBz*)(boxes + sizeof(ByBz)))->ContentGroup = Ref(kContent, 1);
    ((ByBz*)(boxes + sizeof(ByBz)))->ItemsShown = 1;

    const struct {
      ArtInstance* A;
      u64 Shows;
      At X0, X1, Y0, Y1;
    } kItems[] = {
        {Row(templates, 0), Ref(kBoxRows, 0), Low, Mid, Low, High},  // the root box: 0..320 x 0..480
        {Row(content, 0), Ref(kBoxRows, 1), Low, Mid, Low, Mid},     // box 1: 0..160 x 0..240
        {Row(content, 1), Ref(kBoxRows, 2), Mid, High, Mid, High},   // box 2: 160..320 x 240..480
        {Row(content, 2), Ref(kShapes, 0), Low, High, Mid, High},    // the shape: 0..320 x 240..480
        {Row(content, 3), Ref(kBoxRows, 3), Mid, High, Low, Mid},    // box 3 in box 1: 80..160 x 0..120
        {Row(view, 170), Ref(kShapes, 1), Mid, High, Low, Mid},      // in the screen: 320..640 x 0..240
    };
    for (const auto& t : kItems) {
      t.A->Shows = t.Shows;
      t.A->State = ART_STATE_SHOWN;
      t.A->Mask = 0xFF;
      Place(t.A, t.X0, t.X1, t.Y0, t.Y1);
    }
    const u64 root = Ref(kTemplates, 0);
    memcpy(Channel + 16, &root, 8);
  }

  void Add() {
    Hry0_Bri__MxPo__HriKu__Chz(B, 0, 0, 0);
    const ToVy item{0, JIWX_SCREENS, {HRY5_SCREEN_TYPE, 7}};
    ScreenSlot = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(B, JZSPY_KIND_REFERENCE, &item, S);
  }
  void Update() {
    tNow += 1.0 / 60;
    B->TopicFrame->CurrentSlot = ScreenSlot;
    const u32 before = S->KaDru.FrameCounter;
    Out.clear();
    JiWx__SyTz7__Hry__Hry5_Smz__MxPo__Yy__HriKu(B);
    if (S->KaDru.FrameCounter != before)
      Frames.push_back({(u64)JIWX_SCREENS << 32 | (before & 1), S->KaDru.WriteQueue, Out});
  }
  u32 BankCount() { return Hrx2_Tz__Jx_p(TxVx_Package(S->ArtBank), TxVx_Index(S->ArtBank))->JxKz_KuTi.Fo; }
  u32 QueueCount(u32 id) { return Hrx2_Tz__Jx_p(TxVx_Package(id), TxVx_Index(id))->JxKz_KuTi.Fo; }
  bool GatesEmpty() {
    for (YxToGate* g : B->GateSlots)
      if (g) return false;
    return true;
  }

  // The overlay chains of one emission after op 7: each one's size pair
  // (op 21 words 2, 3), the code in its op 21 and the texture it carries.
  struct Overlay {
    u32 W, H, Code;
    u64 Texture;
  };
  static std::vector<u32> Codes(const std::vector<HryVisualCommand>& v) {
    std::vector<u32> c;
    for (const HryVisualCommand& k : v) c.push_back(k.Mode & 0x3F);
    return c;
  }
  static std::vector<Overlay> Overlays(const std::vector<HryVisualCommand>& v, std::string* shape) {
    std::vector<Overlay> out;
    const std::vector<u32> c = Codes(v);
    auto seven = std::find(c.begin(), c.end(), 7u);
    size_t i = seven == c.end() ? c.size() : (size_t)(seven - c.begin()) + 1;
    for (; i + 6 <= v.size(); i += 6) {
      const std::vector<u32> chain(c.begin() + (long)i, c.begin() + (long)i + 6);
      if (chain != std::vector<u32>{4, 36, 20, 21, 37, 31}) break;
      const HryVisualCommand& colour = v[i + 3];
      out.push_back({colour.Words[2], colour.Words[3], (colour.Parameter >> 16) & 0x3F, colour.Wide[2]});
    }
    if (shape && i != v.size()) *shape = "commands left after the overlays at " + std::to_string(i);
    return out;
  }
};

TEST_F(ComposedQueues, EachEmissionHoldsTheScreenChainThenEveryElementsOverlay) {
  Add();
  ASSERT_EQ(B->Status, 0) << All();
  ASSERT_NE(S->ArtBank, 0u);
  // The view template, the root box, box 1, box 3 (in box 1), box 2, the shape.
  EXPECT_EQ(BankCount(), 6u);
  for (u32 f = 0; f < 120; ++f) Update();
  ASSERT_EQ(Frames.size(), 120u);
  const u32 cls = Hre5_Kwy__Yz__Do_q(HRY_ABORT_NO_WORK_STATE);
  // Pre-order, each with its integer size.
  const std::vector<std::pair<u32, u32>> sizes{{320, 480}, {160, 240}, {80, 120}, {160, 240}, {320, 240}};
  for (u32 f = 1; f < Frames.size(); ++f) {
    SCOPED_TRACE(f);
    const std::vector<HryVisualCommand>& v = Frames[f].Commands;
    const std::vector<u32> c = Codes(v);
    ASSERT_GE(c.size(), 5u);
    EXPECT_EQ(std::vector<u32>(c.begin(), c.begin() + 5), (std::vector<u32>{4, 6, 4, 15, 7}));
    EXPECT_EQ(v[1].Words[0], kWidth);
    EXPECT_EQ(v[1].Words[1], kHeight);
    std::string rest;
    const std::vector<Overlay> o = Overlays(v, &rest);
    EXPECT_TRUE(rest.empty()) << rest;
    ASSERT_EQ(o.size(), sizes.size());
    for (u32 k = 0; k < o.size(); ++k) {
      EXPECT_EQ(std::make_pair(o[k].W, o[k].H), sizes[k]) << k;
      EXPECT_EQ(o[k].Code, (u32)HRY_ABORT_NO_WORK_STATE) << k;
      EXPECT_EQ(o[k].Texture, TextureOfClass(cls)) << k;
    }
  }
  // The rectangles themselves, in the bank: integer extents in screen space.
  const JxKo__Ti_t* bank = Hrx2_Tz__Jx_p(TxVx_Package(S->ArtBank), TxVx_Index(S->ArtBank));
  const std::vector<Rect> want{{0, 320, 0, 480}, {0, 160, 0, 240}, {80, 160, 0, 120}, {160, 320, 240, 480},
                               {0, 320, 240, 480}};
  for (u32 i = 1; i < 6; ++i) {
    const auto* a = (const ArtInstance*)(bank->JxKz_KuTi.Data + (u64)bank->JxKz_KuTi.ElementSize * i);
    const Rect got{(u32)a->Extent[0], (u32)a->Extent[1], (u32)a->Extent[2], (u32)a->Extent[3]};
    EXPECT_EQ(got, want[i - 1]) << i << ": " << a->Extent[0] << " " << a->Extent[1] << " " << a->Extent[2] << " "
                                << a->Extent[3];
  }
  EXPECT_EQ(FindLog("ERR: DaWz__HaMa", 455).size(), 1u) << "logged once, not per element and frame";
  EXPECT_TRUE(FindLog("INCOMPLETE: SuTe", 449).empty()) << "a rebuilt instance has no tanks";
  EXPECT_EQ(B->Mind->Depth, 1);
  EXPECT_TRUE(GatesEmpty());
}

TEST_F(ComposedQueues, AViewModeAndATextureChangeReachTheEmissionWithinThreeFrames) {
  Add();
  for (u32 f = 0; f < 10; ++f) Update();
  // The view mode: the channel's fourth source becomes view template 170,
  // whose shape joins the bank at the refresh: a sixth overlay.
  Hry0_Bri__MxPo__HriKu_ChyMx(B, S, 0, ~0ull, 0x1FFFFFFFFull, 0);
  EXPECT_EQ(State->ViewMode, 170 - 137);
  u32 seen = 0;
  for (u32 f = 1; f <= 3 && !seen; ++f) {
    Update();
    if (Overlays(Frames.back().Commands, nullptr).size() == 6) seen = f;
  }
  EXPECT_NE(seen, 0u) << "no sixth overlay in the three frames after the change";

  // The overlay class's texture record changes: the next emissions carry it.
  const u32 cls = Hre5_Kwy__Yz__Do_q(HRY_ABORT_NO_WORK_STATE);
  const u64 texture = Ref(0xBEEF0000, cls);
  memcpy(Texture + 8 * (kTextureWord + 1) * (cls & 7) + 8 * kTextureWord, &texture, 8);
  u32 at = 0;
  for (u32 f = 1; f <= 3 && !at; ++f) {
    Update();
    const std::vector<Overlay> o = Overlays(Frames.back().Commands, nullptr);
    if (!o.empty() && std::all_of(o.begin(), o.end(), [&](const Overlay& x) { return x.Texture == texture; })) at = f;
  }
  EXPECT_NE(at, 0u) << "the new texture was not emitted within three frames";
}

// A thousand frames with a refresh every 50: the bank is rebuilt to the
// same six instances, each emitted queue is emptied, the queues and the
// frame parities alternate, and no collection, topic or gate is left over.
TEST_F(ComposedQueues, AThousandFramesWithRefreshesLeaveNothingBehind) {
  Add();
  const u32 collections = Package(1)->Collections.Fo;
  const u32 even = S->KaDru.ReadQueue, odd = S->KaDru.WriteQueue;
  size_t first_overlays = 0;
  for (u32 f = 0; f < 1000; ++f) {
    if (f && f % 50 == 0) {
      Hry0_Bri__MxPo__Vy__HriKu_Ye(B, S);
      ASSERT_EQ(BankCount(), 6u) << f;
    }
    Update();
    ASSERT_EQ(Frames.size(), f + 1u);
    const Frame& fr = Frames.back();
    if (f) {
      ASSERT_NE(fr.Queue, Frames[f - 1].Queue) << f;
      ASSERT_NE(fr.Reference & 1, Frames[f - 1].Reference & 1) << f;
      ASSERT_EQ(QueueCount(fr.Queue), 0u) << "the emitted queue is emptied " << f;
      const size_t n = Overlays(fr.Commands, nullptr).size();
      if (f == 1) first_overlays = n;
      // The frame after a refresh emits what was appended before it.
      ASSERT_EQ(n, first_overlays) << f;
    }
    ASSERT_TRUE(fr.Queue == even || fr.Queue == odd) << f;
    ASSERT_EQ(B->Mind->Depth, 1) << f;
    ASSERT_TRUE(GatesEmpty()) << f;
  }
  EXPECT_EQ(first_overlays, 5u);
  EXPECT_EQ(Package(1)->Collections.Fo, collections) << "a refresh makes no collection";
  EXPECT_LE(QueueCount(S->KaDru.WriteQueue), 64u);
  EXPECT_EQ(S->FrameCount, 1000u);
  EXPECT_TRUE(FindLog("!-CODE TODO-!", 455).empty());
}

}  // namespace
}  // namespace orvanta_test
