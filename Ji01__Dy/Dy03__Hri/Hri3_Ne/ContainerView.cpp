// The container state's moves: close, touch a channel root, make a container
// current, change the view mode. Each record is held for one read or write
// through its own fixed gate slot and closed before the next, so no slot is
// opened twice and the container state is never held across the screen
// binding (which rebuilds art banks and opens the state itself).
#include <string.h>

#include "Dumps.h"
#include "ElementWord.h"
#include "HandlerFrame.h"
#include "HostBox.h"
#include "Hri3_Ne.h"
#include "Hrx0_Ta.h"
#include "Hry0_Bri.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kLog = 216;  // group Hri, module Hri3_Ne, level 0
constexpr char kRule[] = "~~~~|~~~~|~~~~|~~~~|~|~|~~~~|~~~~|~~~~|~~~~";
constexpr u32 kScreenChannelAt = offsetof(Hra5_Ka__MxPo_t, Display.Channel);
constexpr u32 kChannelFourthSourceAt = 40;
constexpr u32 kFocusValueAt = 224;
constexpr u32 kSourceAt = offsetof(ArtInstance, Source);

SuTe ChannelRoot(HriKx_v* ctx, SuTe a) {
  const u32 e[2] = {SuTe_Index(a), SuTe_Collection(a)};
  u64 root = 0;
  Hrx0_Ta__SuTe__ByBz_HriKu(ctx, e, &root);
  return root;
}

void Touch(HriKx_v* ctx, SuTe a) {
  if (SuTe_Is(a) && JiWx__Row(ctx, YXTO_C3, 1, SuTe_Collection(a), 3, SuTe_Index(a), 1, 1))
    JiWx__Close(ctx, YXTO_C3, 1);
}

// The pointer tool mode: u16 at the odd +49, sub-mode byte at +51.
void ToolMode(HriKx_v* ctx, u16 mode) {
  u8* row = JiWx__Row(ctx, YXTO_C3, 1, HRI3_POINTER_TOOL, 3, 0, HRI3_POINTER_TOOL_AT + 3, 1);
  if (!row) return;
  memcpy(row + HRI3_POINTER_TOOL_AT, &mode, 2);
  row[HRI3_POINTER_TOOL_AT + 2] = 0;
  JiWx__Close(ctx, YXTO_C3, 1);
}

// The view request in the brain's work situation, then b's root touched.
void PostRequest(HriKx_v* ctx, SuTe b, u32 g) {
  if (ctx->Mind) {
    const u64 s = ctx->Mind->Situation;
    auto* row = (Hri1_Sz__WzSx_t*)JiWx__Row(ctx, YXTO_C3, 1, (u32)(s >> 32), 3, (u32)s, sizeof(Hri1_Sz__WzSx_t), 1);
    if (row) {
      row->ViewRequest = ToVy{SuTe_Index(b), SuTe_Collection(b), {ART_INSTANCE_TYPE, Tx_TiJy__JxKz_k}};
      row->ContainerElement = Hrx0_Ta__ElementRefMake(HRI3_MARKERS, 0);
      row->ViewCode = CONTAINER_VIEW_CODE;
      row->ViewModeWord = (i32)g;
      JiWx__Close(ctx, YXTO_C3, 1);
    }
  }
  Touch(ctx, ChannelRoot(ctx, b));
}

// Binds the view to the current screen; answers the focus element (0 when
// the screen or its channel is missing).
SuTe BindScreen(HriKx_v* ctx, u32 mode, bool unchanged) {
  u16 number = 0;
  if (const auto* session = (const SyKwi__Smz_t*)JiWx__Row(ctx, YXTO_D0, 0, HRZ4_BU_HOST_SESSION, 3, 0,
                                                         sizeof(SyKwi__Smz_t), 0)) {
    number = session->CurrentScreen;
    JiWx__Close(ctx, YXTO_D0, 0);
  } else {
    return 0;
  }
  u8* screen = JiWx__Row(ctx, YXTO_B0, 1, JIWX_SCREENS, 3, number, kScreenChannelAt + 8, 1);
  if (!screen) return 0;
  u64 channel;
  memcpy(&channel, screen + kScreenChannelAt, 8);
  hri3_ne::ElementWord(ctx, YXTO_D2, channel, 0);  // loads the channel for the binding
  const u64 c = (u64)(unchanged ? 1u : mode) << 32 | 0xFFFFFFFFu;
  Hry0_Bri__MxPo__HriKu_ChyMx(ctx, screen, 0, ~0ull, c, SyKi_l.Phase == 15 ? 1 : 0);
  memcpy(&channel, screen + kScreenChannelAt, 8);
  const SuTe r = hri3_ne::ElementWord(ctx, YXTO_D2, channel, kChannelFourthSourceAt);
  const SuTe focus = SuTe_Is(r) ? hri3_ne::ElementWord(ctx, YXTO_D3, r, 0) : 0;
  if (SuTe_Is(focus)) {
    if (u8* f = JiWx__Row(ctx, YXTO_C3, 1, SuTe_Collection(focus), 3, SuTe_Index(focus), kFocusValueAt + 4, 1)) {
      const f32 one = 1.0f;
      memcpy(f + kFocusValueAt, &one, 4);
      JiWx__Close(ctx, YXTO_C3, 1);
    }
  }
  JiWx__Close(ctx, YXTO_B0, 1);
  return focus;
}

ContainerState* OpenState(HriKx_v* ctx, u32 gate, u32 exclusive) {
  return (ContainerState*)JiWx__Row(ctx, gate, exclusive, HRI3_MARKERS, 3, 0, sizeof(ContainerState), exclusive);
}

}  // namespace

int Hri3_Ne__ByBz__Chi_y(HriKx_v* ctx, SuTe a) {
  if (!SuTe_Is(a)) return 0;
  if (JiWx__Row(ctx, YXTO_D3, 0, SuTe_Collection(a), 3, SuTe_Index(a), 1, 0)) JiWx__Close(ctx, YXTO_D3, 0);
  const ContainerState* s = OpenState(ctx, YXTO_D3, 0);
  if (!s) return 0;
  const SuTe c = s->Current;
  JiWx__Close(ctx, YXTO_D3, 0);
  if (!SuTe_Is(c)) return 0;
  ORV_LOG(ctx, kLog + 1, " ");
  ORV_LOG(ctx, kLog + 1, "%s", kRule);
  ORV_LOG(ctx, kLog + 2, "CLOSE: Container SuTe_x%X_x%X", SuTe_Collection(a), SuTe_Index(a));
  const ToVy current{SuTe_Index(c), SuTe_Collection(c), {ART_INSTANCE_TYPE, Tx_TiJy__JxKz_k}};
  Sma__ToVy__Te(ctx, kLog + 3, nullptr, &current, nullptr);
  Sma__TiGwe(ctx, kLog, c, "SESSION");
  return 1;
}

void Hri3_Ne__HriKu__SuTe__GeGy_ChyStz(HriKx_v* ctx, SuTe a, SuTe b) {
  const SuTe ra = ChannelRoot(ctx, a);
  const SuTe rb = ChannelRoot(ctx, b);
  if (SuTe_Is(ra) && ra != rb) Touch(ctx, ra);
}

void Hri3_Ne__HriKu__SuTe__GeGy_ChyBreNi(HriKx_v* ctx, SuTe a, i32 state, f32, f32) {
  const SuTe root = ChannelRoot(ctx, a);
  if (!SuTe_Is(root)) return;
  Touch(ctx, root);
  if (state == -1) return;
  auto* s = (ContainerState*)JiWx__Row(ctx, YXTO_C3, 1, HRI3_MARKERS, 3, (u32)state, sizeof(ContainerState), 1);
  if (!s) return;
  s->Previous = s->Current;
  s->Current = a;
  JiWx__Close(ctx, YXTO_C3, 1);
}

void Hri3_Ne__HriKu_Drz__ChyYz(HriKx_v* ctx, u32 mode) {
  const u32 g = 0x20 | (mode & 7);
  ContainerState* s = OpenState(ctx, YXTO_C3, 1);
  if (!s) {
    ToolMode(ctx, 0);
    return;
  }
  const SuTe c = s->Current, p = s->Pending;
  SuTe b = SuTe_Is(c) ? c : s->Fallback;
  bool unchanged = false;
  if (!SuTe_Is(p)) {
    JiWx__Close(ctx, YXTO_C3, 1);
    unchanged = true;
  } else {
    // A container made from the unopened templates is only ever pending.
    const bool to_switch = c != p && SuTe_Collection(hri3_ne::ElementWord(ctx, YXTO_D3, p, kSourceAt)) != HRI3_UNOPENED;
    const bool same_mode = s->ViewMode == (i32)g;
    if (to_switch) {
      b = p;
      s->Current = p;
      JiWx__Close(ctx, YXTO_C3, 1);
      PostRequest(ctx, b, g);
      if (same_mode) {
        ToolMode(ctx, 0);
        return;
      }
      Hri3_Ne__HriKu__SuTe__GeGy_ChyStz(ctx, c, p);
    } else if (c == p && same_mode) {
      JiWx__Close(ctx, YXTO_C3, 1);
      unchanged = true;
    } else if (same_mode) {
      JiWx__Close(ctx, YXTO_C3, 1);
      ToolMode(ctx, 0);
      return;
    } else {
      // Leaving a kept view for another remembers it for forward.
      if (s->ViewCode == CONTAINER_VIEW_CODE && s->ViewMode >= 0x22 && s->ViewMode <= 0x27 &&
          (s->ViewMode != s->PreviousView[0] || s->ViewCode != s->PreviousView[1])) {
        s->ForwardView[0] = s->ViewMode;
        s->ForwardView[1] = s->ViewCode;
      }
      JiWx__Close(ctx, YXTO_C3, 1);
    }
  }
  const SuTe f = BindScreen(ctx, mode, unchanged);
  if ((s = OpenState(ctx, YXTO_C3, 1))) {
    s->Focus = f;
    s->Current = b;
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  ToolMode(ctx, HRI3_TOOL_MODE_VIEWED);
}

// Back and forward read the state shared; anything but a kept view of code
// 20 goes to mode 1.
static u32 RememberedMode(HriKx_v* ctx, bool forward) {
  u32 mode = 1;
  if (const ContainerState* s = OpenState(ctx, YXTO_D3, 0)) {
    if (s->ViewCode == CONTAINER_VIEW_CODE && (u32)s->ViewMode <= 0x21)
      mode = (u32)(forward ? s->ForwardView[0] : s->PreviousView[0]) & 7;
    JiWx__Close(ctx, YXTO_D3, 0);
  }
  return mode;
}

u64 JiWx__ToSmi__HriKu_Drz__YzRi__ChyYz(HriKx_v* ctx) {
  Hri3_Ne__HriKu_Drz__ChyYz(ctx, RememberedMode(ctx, false));
  return 0;
}

u64 JiWx__ToSmi__HriKu_Drz__YzFi__ChyYz(HriKx_v* ctx) {
  Hri3_Ne__HriKu_Drz__ChyYz(ctx, RememberedMode(ctx, true));
  return 0;
}
