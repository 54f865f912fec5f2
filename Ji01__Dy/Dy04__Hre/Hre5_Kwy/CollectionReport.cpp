// The collection report: a collection walked element by element through the
// working stack, inside a topic of its own that is closed on every way out.
#include "DumpSupport.h"
#include "Hro0_Bri.h"

using namespace hre5_dump;

namespace {

// The elements one by one while the brain's status stays 0; never more than
// the count the cursor gave, so a damaged order cannot loop.
void Elements(HriKx_v* ctx, u32 code, const Hre7_Me__TextView* view, u32 form, u32 cursor, u32 count) {
  MakeCurrent(ctx, cursor);
  Dispatch(ctx, 2, 6);
  char text[kText];
  for (u32 n = 0; n < count && ctx->Status == 0; ++n) {
    const JzSpy__Ti_t* top = TopSlot(ctx);
    if (SlotEmpty(top)) break;
    const ToVy r = top->Reference;
    ORV_LOG(ctx, Hre5_Kwy__LevelUp(code, 1), "=== Ti: #%d = %d", (int)n, (int)r.Ti);
    if (form == 0) ORV_LOG(ctx, code, "ToVy_So: %s%s", "Address = ", Describe(ctx, view, &r, text, sizeof text));
    else if (form == 1) ORV_LOG(ctx, code, "ToVy_Te: %s%s", "Value = ", Convert(ctx, view, &r, text, sizeof text));
    else Sma__ToVy__JyNoGry_Te(ctx, code, view, &r, "Traits = ");
    MakeCurrent(ctx, cursor);
    Dispatch(ctx, 2, 8);
  }
}

}  // namespace

void Sma__Ta(HriKx_v* ctx, u32 code, const Hre7_Me__TextView* view, const ToVy* reference, u32 form, u32 grouped) {
  if (!LogOpen() || !ctx || !ctx->TopicFrame || !ctx->Mind || !reference) return;
  if (!view) view = &kShort;
  char text[kText];
  Rule(ctx, kBlank);
  Rule(ctx, kAtRule);
  ORV_LOG(ctx, code, "ToVy_So: %s%s", "REPORT__", Describe(ctx, view, reference, text, sizeof text));

  ToVy r = *reference;  // the pushed slot reads it for as long as the topic lives
  u32 base;
  if (!OpenTopic(ctx, &base)) return;
  const u32 cursor = FetchTask(ctx, &r, grouped ? 3 : 2);
  if (cursor == kSlotNone) {
    CloseTopic(ctx, base);
    return;
  }
  MakeCurrent(ctx, cursor);
  Dispatch(ctx, 2, 5);
  Hre7_Me__DecoderState state{};
  text[0] = 0;
  const JzSpy__Ti_t* task = Hri1_Sz__JzSpy_p(ctx, cursor);
  Hre7_Me__Utf8_ChyTaSx(ctx, view, text, sizeof text, task ? (const Hrx0_Ta__Cursor*)task->Data : nullptr, &state);
  text[sizeof text - 1] = 0;
  const JzSpy__Ti_t* top = TopSlot(ctx);
  u32 n = 0;
  if (ctx->Status == 0 && top && top->Data) __builtin_memcpy(&n, top->Data, 4);
  ORV_LOG(ctx, Hre5_Kwy__LevelUp(code, 2), "@@@ VaTe__%s [ Fo = %d Fo_LOG2 = %d ]", text, (int)n,
          (int)Zz1_LOG2__VxBraHi_wu(n));
  Rule(ctx, kEqualsRule);
  if (n != 0 && form != 3 && ctx->Status == 0) Elements(ctx, code, view, form, cursor, n);
  CloseTopic(ctx, base);
  Rule(ctx, kAtRule);
  Rule(ctx, kBlank);
}
