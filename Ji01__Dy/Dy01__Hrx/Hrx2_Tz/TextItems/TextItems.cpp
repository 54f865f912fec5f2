// Text items: text elements stepped and scaled from the input values, reset,
// their revision bumped, four edits announced, and new items of four kinds
// placed in the current container. The container state is read under its
// shared gate and let go before the placement, which takes gates of its own.
#include <math.h>
#include <string.h>

#include "HandlerFrame.h"
#include "Handlers.h"
#include "Hri3_Ne.h"
#include "Hrx1_To.h"
#include "Hrz5_Ki.h"

namespace {

constexpr u32 kPartMember = 5, kShiftMember = 7, kScaleMember = 30;
constexpr f32 kStep = 8.0f, kScalePerInput = 0.125f;
constexpr u32 kEditCode = 211;

struct Kind {
  u32 Template;  // item of the study's Containers
  u32 Layout;    // item of the study's layout kinds
};
constexpr Kind kMe{16, 134}, kJz{17, 134}, kMx{18, 135}, kJe{19, 136};

const JzSpy__Ti_t* Operand(HriKx_v* ctx, u32 type) { return JiWx__OperandIsA(ctx, type); }
ToVy Member(const JzSpy__Ti_t* s, u32 m) { return JiWx__MemberOf(s, m); }

// Member m's first component += 8a, then held in [low, high]; nothing at all
// for an input of 0 or one that is not finite.
void Step(HriKx_v* ctx, const JzSpy__Ti_t* s, u32 m, f32 a, f32 low, f32 high) {
  if (a == 0.0f || !isfinite(a)) return;
  const ToVy r = Member(s, m);
  const Hro1_Zz__Vec4 delta{kStep * a, 0, 0, 0}, lo{low, 0, 0, 0}, hi{high, 0, 0, 0};
  ToVy__Tu_ChyZo_wf4(ctx, &r, &delta, 1, 0);
  ToVy__Tu_ChyBraHuHi_wf4(ctx, &r, &lo, &hi, 1, 0);
}

u64 Announce(HriKx_v* ctx, const char* text) {
  if (Operand(ctx, JIWX_TEXT_ELEMENT)) ORV_LOG(ctx, kEditCode, "%s", text);
  return 0;
}

u64 Create(HriKx_v* ctx, const Kind& k) {
  const JzSpy__Ti_t* s = Operand(ctx, ART_INSTANCE_TYPE);
  if (!s) return 0;
  const u8* row = JiWx__Row(ctx, YXTO_D3, 0, HRI3_MARKERS, 3, 0, sizeof(ContainerState), 0);
  if (!row) return 0;
  const ContainerState* state = (const ContainerState*)row;
  const SuTe target = SuTe_Is(state->Current) ? state->Current : state->Pending;
  JiWx__Close(ctx, YXTO_D3, 0);
  if (!SuTe_Is(target)) return 0;
  const ToVy subject = s->Reference, second = s->Reference;
  Hri3_Ne__ByBz__Cha(ctx, Hrx0_Ta__ElementRefMake(JIWX_CONTAINER_TEMPLATES, k.Template),
                     Hrx0_Ta__ElementRefMake(JIWX_LAYOUT_KINDS, k.Layout), target, &subject, &second);
  return 0;
}

}  // namespace

u64 JiWx__DruTre__HryDru__DaFa(HriKx_v* ctx) {
  const ToVy r = JiWx__Current(ctx)->Reference;
  JiWx__Count(ctx, r.TxVx, r.Ti, JIWX_TEXT_REVISION_AT);
  return 0;
}

u64 JiWx__DruTre__HryDru__GeChy(HriKx_v* ctx) {
  const JzSpy__Ti_t* s = Operand(ctx, JIWX_TEXT_ELEMENT);
  if (!s) return 0;
  const f32* a = ctx->Mind->NeWx;
  Step(ctx, s, kPartMember, a[0], 0.0f, 4.0f);
  Step(ctx, s, kShiftMember, a[1], -128.0f, 0.0f);
  return 0;
}

u64 JiWx__DruTre__HryDru__GyChy(HriKx_v* ctx) {
  const JzSpy__Ti_t* s = Operand(ctx, JIWX_TEXT_ELEMENT);
  if (!s) return 0;
  const Hro1_Zz__Vec4 factor{kScalePerInput * ctx->Mind->NeWx[0] + 1.0f, 0, 0, 0};
  if (!isfinite(factor.x)) return 0;
  const ToVy r = Member(s, kScaleMember);
  ToVy__Tu_ChyZu_wf4(ctx, &r, &factor, 1);
  return 0;
}

u64 JiWx__DruTre__HryDru__YzYu(HriKx_v* ctx) {
  const JzSpy__Ti_t* s = Operand(ctx, JIWX_TEXT_ELEMENT);
  if (!s) return 0;
  const ToVy part = Member(s, kPartMember), shift = Member(s, kShiftMember), scale = Member(s, kScaleMember);
  ToVy__Tu_ChyStz(ctx, &part, 15);
  ToVy__Tu_ChyStz(ctx, &shift, 15);
  ToVy__Tu_ChyDe(ctx, &scale, 15);
  return 0;
}

u64 JiWx__DruTre__HryDru__ToDa(HriKx_v* ctx) {
  Operand(ctx, JIWX_TEXT_ELEMENT);
  return 0;
}

u64 JiWx__DruTre__HryDru__GyNi(HriKx_v* ctx) {
  return Announce(ctx, "HryDru__GyNi: Fit Size of text to available space");
}
u64 JiWx__DruTre__DruVy__ChoDy(HriKx_v* ctx) {
  return Announce(ctx, "HryDru__GyNi: Make a Unique copy of this text.");
}
u64 JiWx__DruTre__DruVy__ChyFa(HriKx_v* ctx) { return Announce(ctx, "DruVy__ChyFa: Next Synonym for Word"); }
u64 JiWx__DruTre__DruVy__ToCho(HriKx_v* ctx) { return Announce(ctx, "DruVy__ToCho: Clone Info into Text"); }

u64 JiWx__DruTre__KeDru_Me__Cha(HriKx_v* ctx) { return Create(ctx, kMe); }
u64 JiWx__DruTre__KeDru_Jz__Cha(HriKx_v* ctx) { return Create(ctx, kJz); }
u64 JiWx__DruTre__KeDru_Mx__Cha(HriKx_v* ctx) { return Create(ctx, kMx); }
u64 JiWx__DruTre__KeDru_Je__Cha(HriKx_v* ctx) { return Create(ctx, kJe); }
