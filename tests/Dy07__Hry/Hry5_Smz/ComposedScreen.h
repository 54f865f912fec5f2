// A screen composed on the handlers' store: the collection creator's editor,
// the host rows a frame update reads, a default style whose overlay rows name
// texture records, and screen 0 made by the real add from the templates a
// fixture lays out; frames run through the real frame update with an
// injected clock and a recording per-command output.
#pragma once

#include <string.h>

#include <utility>
#include <vector>

#include "../../Dy01__Hrx/Hrx0_Ta/EditorStore.h"
#include "../../Dy01__Hrx/Hrx2_Tz/HandlerStore.h"
#include "HostBox.h"
#include "Hri3_Ne.h"
#include "Hrx0_Ta.h"
#include "Hry0_Bri.h"
#include "Hry5_Smz.h"

namespace orvanta_test {
namespace composed {

constexpr u32 kTemplates = TXKU_ATTIC_BASE | 31;  // the channel's template tree
constexpr u32 kBoxRows = TXKU_STUDY_BASE | 113;   // ByBz records
constexpr u32 kShapes = TXKU_STUDY_BASE | 114;    // shape (or text) elements
constexpr u32 kContent = TXKU_STUDY_BASE | 119;   // the boxes' content items
constexpr u32 kTextures = TXKU_STUDY_BASE | 120;  // texture records the style rows name
constexpr u32 kNode = sizeof(ArtInstance);
constexpr u32 kRowBytes = kNode + 32;
constexpr u32 kStyleRowBase = 79, kTextureWord = 23;
constexpr u32 kWidth = 640, kHeight = 480;

// Where an edge lies on its axis of the parent (slot 2): its low edge, its
// centre or its high edge. Reference points give exact pixels where
// fractions of 1/65535 would not.
enum At : u16 { Low, Mid, High };

// The placement spec overlays the record's first 48 bytes: the edges lie
// in bytes 10-45, where the offsets and margins they cover weigh nothing
// (the layout context's axis scales are 0).
inline void Place(ArtInstance* a, At x0, At x1, At y0, At y1) {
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

}  // namespace composed

using namespace composed;

class ComposedScreen : public HandlerStore {
 protected:
  struct Emission {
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
  std::vector<Emission> Frames;

  // The channel's templates and the elements they show.
  virtual void Templates() = 0;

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

  void Add() {
    Hry0_Bri__MxPo__HriKu__Chz(B, 0, 0, 0);
    const ToVy item{0, JIWX_SCREENS, {HRY5_SCREEN_TYPE, 7}};
    ScreenSlot = Hri1_Sz__JzSpyCha__ToVy_KoVy__JzSpy_w(B, JZSPY_KIND_REFERENCE, &item, S);
  }
  // One frame update of the screen, 1/60 s after the one before.
  virtual void Frame() {
    tNow += 1.0 / 60;
    B->TopicFrame->CurrentSlot = ScreenSlot;
    JiWx__SyTz7__Hry__Hry5_Smz__MxPo__Yy__HriKu(B);
  }
  // A frame whose emission is kept with its queue and frame reference.
  void Update() {
    const u32 before = S->KaDru.FrameCounter;
    Out.clear();
    Frame();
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

};

}  // namespace orvanta_test
