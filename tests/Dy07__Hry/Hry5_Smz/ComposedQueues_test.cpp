// The composed screen driven frame by frame: the real add builds screen
// 0's art bank from its channel's templates (a root box, two boxes in it,
// one box in the first of those, and a shape element beside them), the real
// refresh rebuilds it, and the real frame update lays it out and hands every
// command of the queue written the frame before to a recording output. No
// replica tool is bound to the render target, as in the program today: each
// element stops at its work state (abort 17) and is drawn as the overlay of
// that code's class, with its own rectangle.
#include <string.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "ComposedScreen.h"
#include "Hre5_Kwy.h"
#include "WindowOutput.h"

namespace orvanta_test {
namespace {

struct Rect {
  u32 X0, X1, Y0, Y1;
  bool operator==(const Rect&) const = default;
};

class Composed : public ComposedScreen {
 protected:
  // The root box's template; its content: box 1 (holding box 3), box 2 and
  // a shape element. The view templates: 0 shows nothing, 170 a shape.
  void Templates() override {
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

// Each test runs in two forms: with the recording output alone, and in a
// real window whose frames are presented under the validation layer while
// the program's own output hooks carry the same commands.
template <class Form>
class ComposedQueues : public Form {
 protected:
  // True where the window form ran in a process of its own (under the
  // sanitizer): this one has nothing more to do.
  bool Elsewhere() const {
    if constexpr (std::is_same_v<Form, InWindow<Composed>>)
      return this->RanAlone;
    else
      return false;
  }
};
struct FormName {
  template <class T>
  static std::string GetName(int i) {
    return i ? "InWindow" : "Recorded";
  }
};
using Forms = ::testing::Types<Composed, InWindow<Composed>>;
TYPED_TEST_SUITE(ComposedQueues, Forms, FormName);

TYPED_TEST(ComposedQueues, EachEmissionHoldsTheScreenChainThenEveryElementsOverlay) {
  if (this->Elsewhere()) return;
  this->Add();
  ASSERT_EQ(this->B->Status, 0) << this->All();
  ASSERT_NE(this->S->ArtBank, 0u);
  // The view template, the root box, box 1, box 3 (in box 1), box 2, the shape.
  EXPECT_EQ(this->BankCount(), 6u);
  for (u32 f = 0; f < 120; ++f) this->Update();
  ASSERT_EQ(this->Frames.size(), 120u);
  const u32 cls = Hre5_Kwy__Yz__Do_q(HRY_ABORT_NO_WORK_STATE);
  // Pre-order, each with its integer size.
  const std::vector<std::pair<u32, u32>> sizes{{320, 480}, {160, 240}, {80, 120}, {160, 240}, {320, 240}};
  for (u32 f = 1; f < this->Frames.size(); ++f) {
    SCOPED_TRACE(f);
    const std::vector<HryVisualCommand>& v = this->Frames[f].Commands;
    const std::vector<u32> c = this->Codes(v);
    ASSERT_GE(c.size(), 5u);
    EXPECT_EQ(std::vector<u32>(c.begin(), c.begin() + 5), (std::vector<u32>{4, 6, 4, 15, 7}));
    EXPECT_EQ(v[1].Words[0], kWidth);
    EXPECT_EQ(v[1].Words[1], kHeight);
    std::string rest;
    const auto o = this->Overlays(v, &rest);
    EXPECT_TRUE(rest.empty()) << rest;
    ASSERT_EQ(o.size(), sizes.size());
    for (u32 k = 0; k < o.size(); ++k) {
      EXPECT_EQ(std::make_pair(o[k].W, o[k].H), sizes[k]) << k;
      EXPECT_EQ(o[k].Code, (u32)HRY_ABORT_NO_WORK_STATE) << k;
      EXPECT_EQ(o[k].Texture, this->TextureOfClass(cls)) << k;
    }
  }
  // The rectangles themselves, in the bank: integer extents in screen space.
  const JxKo__Ti_t* bank = Hrx2_Tz__Jx_p(TxVx_Package(this->S->ArtBank), TxVx_Index(this->S->ArtBank));
  const std::vector<Rect> want{{0, 320, 0, 480}, {0, 160, 0, 240}, {80, 160, 0, 120}, {160, 320, 240, 480},
                               {0, 320, 240, 480}};
  for (u32 i = 1; i < 6; ++i) {
    const auto* a = (const ArtInstance*)(bank->JxKz_KuTi.Data + (u64)bank->JxKz_KuTi.ElementSize * i);
    const Rect got{(u32)a->Extent[0], (u32)a->Extent[1], (u32)a->Extent[2], (u32)a->Extent[3]};
    EXPECT_EQ(got, want[i - 1]) << i << ": " << a->Extent[0] << " " << a->Extent[1] << " " << a->Extent[2] << " "
                                << a->Extent[3];
  }
  // Once per process, not per element and frame: an earlier test of the
  // same process may have said it already.
  EXPECT_LE(FindLog("ERR: DaWz__HaMa", 455).size(), 1u);
  EXPECT_TRUE(FindLog("INCOMPLETE: SuTe", 449).empty()) << "a rebuilt instance has no tanks";
  EXPECT_EQ(this->B->Mind->Depth, 1);
  EXPECT_TRUE(this->GatesEmpty());
}

TYPED_TEST(ComposedQueues, AViewModeAndATextureChangeReachTheEmissionWithinThreeFrames) {
  if (this->Elsewhere()) return;
  this->Add();
  for (u32 f = 0; f < 10; ++f) this->Update();
  // The view mode: the channel's fourth source becomes view template 170,
  // whose shape joins the bank at the refresh: a sixth overlay.
  Hry0_Bri__MxPo__HriKu_ChyMx(this->B, this->S, 0, ~0ull, 0x1FFFFFFFFull, 0);
  EXPECT_EQ(this->State->ViewMode, 170 - 137);
  u32 seen = 0;
  for (u32 f = 1; f <= 3 && !seen; ++f) {
    this->Update();
    if (this->Overlays(this->Frames.back().Commands, nullptr).size() == 6) seen = f;
  }
  EXPECT_NE(seen, 0u) << "no sixth overlay in the three frames after the change";

  // The overlay class's texture record changes: the next emissions carry it.
  const u32 cls = Hre5_Kwy__Yz__Do_q(HRY_ABORT_NO_WORK_STATE);
  const u64 texture = this->Ref(0xBEEF0000, cls);
  memcpy(this->Texture + 8 * (kTextureWord + 1) * (cls & 7) + 8 * kTextureWord, &texture, 8);
  u32 at = 0;
  for (u32 f = 1; f <= 3 && !at; ++f) {
    this->Update();
    const auto o = this->Overlays(this->Frames.back().Commands, nullptr);
    if (!o.empty() && std::all_of(o.begin(), o.end(), [&](const auto& x) { return x.Texture == texture; })) at = f;
  }
  EXPECT_NE(at, 0u) << "the new texture was not emitted within three frames";
}

// A thousand frames with a refresh every 50: the bank is rebuilt to the
// same six instances, each emitted queue is emptied, the queues and the
// frame parities alternate, and no collection, topic or gate is left over.
TYPED_TEST(ComposedQueues, AThousandFramesWithRefreshesLeaveNothingBehind) {
  if (this->Elsewhere()) return;
  this->Add();
  const u32 collections = this->Package(1)->Collections.Fo;
  const u32 even = this->S->KaDru.ReadQueue, odd = this->S->KaDru.WriteQueue;
  size_t first_overlays = 0;
  for (u32 f = 0; f < 1000; ++f) {
    if (f && f % 50 == 0) {
      Hry0_Bri__MxPo__Vy__HriKu_Ye(this->B, this->S);
      ASSERT_EQ(this->BankCount(), 6u) << f;
    }
    this->Update();
    ASSERT_EQ(this->Frames.size(), f + 1u);
    const auto& fr = this->Frames.back();
    if (f) {
      ASSERT_NE(fr.Queue, this->Frames[f - 1].Queue) << f;
      ASSERT_NE(fr.Reference & 1, this->Frames[f - 1].Reference & 1) << f;
      ASSERT_EQ(this->QueueCount(fr.Queue), 0u) << "the emitted queue is emptied " << f;
      const size_t n = this->Overlays(fr.Commands, nullptr).size();
      if (f == 1) first_overlays = n;
      // The frame after a refresh emits what was appended before it.
      ASSERT_EQ(n, first_overlays) << f;
    }
    ASSERT_TRUE(fr.Queue == even || fr.Queue == odd) << f;
    ASSERT_EQ(this->B->Mind->Depth, 1) << f;
    ASSERT_TRUE(this->GatesEmpty()) << f;
  }
  EXPECT_EQ(first_overlays, 5u);
  EXPECT_EQ(this->Package(1)->Collections.Fo, collections) << "a refresh makes no collection";
  EXPECT_LE(this->QueueCount(this->S->KaDru.WriteQueue), 64u);
  EXPECT_EQ(this->S->FrameCount, 1000u);
  EXPECT_TRUE(FindLog("!-CODE TODO-!", 455).empty());
}

}  // namespace
}  // namespace orvanta_test
