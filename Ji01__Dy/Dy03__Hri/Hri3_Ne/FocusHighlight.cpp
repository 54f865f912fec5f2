// The focus highlight of the current container: it fades in while an element
// is hit and out while the pointer stands still, never below 1/255 so the
// focus stays visible, and the focus element is written only when the value
// changes (each write stamps its block as changed).
#include <string.h>

#include "HandlerFrame.h"
#include "Hri3_Ne.h"
#include "Hro0_Bri.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kFocusValueAt = 224;

f32 Fade(u32 timer, u32 delay, u32 span, u32 invert) {
  return span ? Hro0_Bri__TxYe__HaGi__Vo_wfa(timer, delay, span, invert) : 0.0f;
}

}  // namespace

u64 JiWx__SyTz3__Hri__Hri3_Ne__HriKu__BriYe(HriKx_v* ctx) {
  SuTe focus = 0;
  f32 x = 0.0f;
  if (auto* s = (ContainerState*)JiWx__Row(ctx, YXTO_C3, 1, HRI3_MARKERS, 3, 0, sizeof(ContainerState), 1)) {
    const f32 out = Fade(s->StillTimer, s->StillFadeDelay, s->StillFadeSpan, 1);
    const f32 in = Fade(s->HitTimer, s->HitFadeDelay, s->HitFadeSpan, 0);
    x = in > out ? in : out;
    if (x < HRI3_HIGHLIGHT_FLOOR) x = HRI3_HIGHLIGHT_FLOOR;
    if (x != s->Highlight && SuTe_Is(s->Focus)) {
      s->Highlight = x;
      focus = s->Focus;
    }
    JiWx__Close(ctx, YXTO_C3, 1);
  }
  if (focus) {
    if (u8* f = JiWx__Row(ctx, YXTO_C3, 1, SuTe_Collection(focus), 3, SuTe_Index(focus), kFocusValueAt + 4, 1)) {
      memcpy(f + kFocusValueAt, &x, 4);
      JiWx__Close(ctx, YXTO_C3, 1);
    }
  }
  if (JiWx__Row(ctx, YXTO_D0, 0, HRI3_STYLE_CHOICE, 3, 0, 1, 1)) JiWx__Close(ctx, YXTO_D0, 0);
  Hrz5_Ki__WzSz__Cha__wTi(ctx, HRZ5_QUEUE_SCHEDULED, 4, 37, 1, 0, HRI3_HIGHLIGHT_PERIOD, 1);
  return 0;
}
