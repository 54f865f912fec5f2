// The composed screen under a real window: the window presents its frames
// on lavapipe under the validation layer while the scheduler, asking the
// program's display timing, runs the screen's update, and every command of
// each emission reaches the program's per-command output in queue order.
// No replica tool is bound to the render target: each element stops at its
// work state (abort 17) and is drawn as the overlay of that code's class.
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ComposedScreen.h"
#include "Hre5_Kwy.h"
#include "WindowOutput.h"

namespace orvanta_test {
namespace {

// The root box fills the screen; box 1 its left half, holding box 3 in its
// upper right quarter; box 2 the lower right quarter of the screen; a shape
// element the lower half. View template 0 shows nothing.
class WindowScreen : public ComposedScreen {
 protected:
  void Templates() override {
    JxKo__Ti_t* templates = Bank(kTemplates, 1);
    JxKo__Ti_t* view = Bank(HRI3_VIEW_TEMPLATES, 180);
    JxKo__Ti_t* content = MakeCollection(TXKU_STUDY, TxVx_Index(kContent), HRI3_BANK_ITEM_TYPE, kRowBytes, 4, 2, 0x20);
    ASSERT_TRUE(templates && view && content);
    memset(content->JxKz_KuTi.Data, 0, (u64)kRowBytes * 4);
    const JxRe__Ti_t groups[2] = {{0, 3, 3, 0}, {3, 1, 1, 0}};
    memcpy(content->JxRe_KuTi.Data, groups, sizeof groups);
    u8* boxes = Rows(kBoxRows, sizeof(ByBz), 4, BYBZ_TYPE);
    u8* shapes = Rows(kShapes, 192, 1, HRY_KIND_GRZ);
    ASSERT_TRUE(boxes && shapes);
    for (u32 k = 0; k < 4; ++k) {
      ByBz* b = (ByBz*)(boxes + sizeof(ByBz) * k);
      Enable((u8*)b);
      b->ShowMask = 0xFF;
      b->Zoom = 1;
    }
    Enable(shapes);
    ((ByBz*)boxes)->ContentGroup = Ref(kContent, 0);
    ((ByBz*)boxes)->ItemsShown = 3;
    ((ByBz*)(boxes + sizeof(ByBz)))->ContentGroup = Ref(kContent, 1);
    ((ByBz*)(boxes + sizeof(ByBz)))->ItemsShown = 1;
    const struct {
      ArtInstance* A;
      u64 Shows;
      At X0, X1, Y0, Y1;
    } kItems[] = {
        {Row(templates, 0), Ref(kBoxRows, 0), Low, High, Low, High},  // root: 640 x 480
        {Row(content, 0), Ref(kBoxRows, 1), Low, Mid, Low, High},     // box 1: 320 x 480
        {Row(content, 1), Ref(kBoxRows, 2), Mid, High, Mid, High},    // box 2: 320 x 240
        {Row(content, 2), Ref(kShapes, 0), Low, High, Mid, High},     // the shape: 640 x 240
        {Row(content, 3), Ref(kBoxRows, 3), Mid, High, Low, Mid},     // box 3 in box 1: 160 x 240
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
};

class ComposedWindow : public InWindow<WindowScreen> {
 protected:
  static std::vector<u32> Codes(const std::vector<HryVisualCommand>& v) {
    std::vector<u32> c;
    for (const HryVisualCommand& k : v) c.push_back(k.Mode & 0x3F);
    return c;
  }
  // What one emission must hold, in order: the screen chain with the
  // display's size, op 7, then one overlay chain per element in pre-order
  // with its integer size, abort 17's code and its class's texture. Empty
  // when it does.
  std::string Mismatch(const std::vector<HryVisualCommand>& v) const {
    static const std::vector<u32> kScreenChain{4, 6, 4, 15, 7}, kOverlay{4, 36, 20, 21, 37, 31};
    static const u32 kSizes[][2] = {{640, 480}, {320, 480}, {160, 240}, {320, 240}, {640, 240}};
    const std::vector<u32> c = Codes(v);
    if (c.size() != kScreenChain.size() + kOverlay.size() * 5) return "commands: " + std::to_string(c.size());
    if (!std::equal(kScreenChain.begin(), kScreenChain.end(), c.begin())) return "the screen chain";
    if (v[1].Words[0] != kWidth || v[1].Words[1] != kHeight) return "the screen's size";
    const u32 cls = Hre5_Kwy__Yz__Do_q(HRY_ABORT_NO_WORK_STATE);
    for (u32 k = 0; k < 5; ++k) {
      const size_t at = kScreenChain.size() + kOverlay.size() * k;
      if (!std::equal(kOverlay.begin(), kOverlay.end(), c.begin() + (long)at))
        return "overlay chain " + std::to_string(k);
      const HryVisualCommand& colour = v[at + 3];
      if (colour.Words[2] != kSizes[k][0] || colour.Words[3] != kSizes[k][1])
        return "overlay " + std::to_string(k) + " size " + std::to_string(colour.Words[2]) + " x " +
               std::to_string(colour.Words[3]);
      if (((colour.Parameter >> 16) & 0x3F) != (u32)HRY_ABORT_NO_WORK_STATE) return "overlay code " + std::to_string(k);
      if (colour.Wide[2] != TextureOfClass(cls)) return "overlay texture " + std::to_string(k);
    }
    return "";
  }
};

TEST_F(ComposedWindow, PresentedFramesCarryEachEmissionToTheProgramsOutputInOrder) {
  Add();
  ASSERT_EQ(B->Status, 0) << All();
  ASSERT_EQ(BankCount(), 6u);
  const u32 presented = FramesPresented();
  for (u32 f = 0; f < 120; ++f) {
    Update();
    ASSERT_EQ(Frames.size(), f + 1u) << "update " << f << " after " << Rounds << " window frames\n" << All();
    ASSERT_EQ(Hry5_Smz__CommandsCounted(0), (u32)Frames.back().Commands.size()) << "the program's output saw them";
    ASSERT_TRUE(WorkerClear()) << f;
  }
  EXPECT_GE(FramesPresented() - presented, 120u);
  EXPECT_EQ(S->DueCount, 120u);
  // Frame 0 emits the queue nothing wrote yet.
  EXPECT_TRUE(Frames[0].Commands.empty());
  for (u32 f = 1; f < Frames.size(); ++f) ASSERT_EQ(Mismatch(Frames[f].Commands), "") << "frame " << f;
  EXPECT_TRUE(FindLog("API_NOT_READY", 452).empty()) << "the presenter is ready for every update";
  EXPECT_EQ(EndWindow(), std::vector<std::string>{});
}

// A thousand updates with a refresh every 50: the queues and the frame
// parities alternate, each emitted queue is emptied, the emissions stay
// whole, and no collection, topic, gate or validation message is left.
TEST_F(ComposedWindow, AThousandFramesWithRefreshesLeaveNothingBehind) {
  Add();
  const u32 collections = Package(1)->Collections.Fo;
  const u32 even = S->KaDru.ReadQueue, odd = S->KaDru.WriteQueue;
  for (u32 f = 0; f < 1000; ++f) {
    if (f && f % 50 == 0) {
      Hry0_Bri__MxPo__Vy__HriKu_Ye(B, S);
      ASSERT_EQ(BankCount(), 6u) << f;
    }
    Update();
    ASSERT_EQ(Frames.size(), f + 1u) << "update " << f << "\n" << All();
    const Emission& fr = Frames.back();
    ASSERT_TRUE(fr.Queue == even || fr.Queue == odd) << f;
    if (f) {
      ASSERT_NE(fr.Queue, Frames[f - 1].Queue) << f;
      ASSERT_NE(fr.Reference & 1, Frames[f - 1].Reference & 1) << f;
      ASSERT_EQ(QueueCount(fr.Queue), 0u) << "the emitted queue is emptied " << f;
      ASSERT_EQ(Mismatch(fr.Commands), "") << f;
    }
    ASSERT_EQ(Hry5_Smz__CommandsCounted(0), (u32)fr.Commands.size()) << f;
    ASSERT_EQ(B->Mind->Depth, 1) << f;
    ASSERT_TRUE(GatesEmpty()) << f;
    ASSERT_TRUE(WorkerClear()) << f;
  }
  EXPECT_EQ(Package(1)->Collections.Fo, collections) << "a refresh makes no collection";
  EXPECT_EQ(S->FrameCount, 1000u);
  EXPECT_EQ(CodeOf("vkErr["), -1) << All();
  EXPECT_EQ(EndWindow(), std::vector<std::string>{});
}

}  // namespace
}  // namespace orvanta_test
