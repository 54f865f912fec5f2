// Dumps of a brain: its context and held gates, one working-stack slot, the
// mind with its topic's slots, and the execution line of an operation.
#include "DumpSupport.h"
#include "Hrx5_Ji.h"

using namespace hre5_dump;

namespace {

// Slots whose line shows the address only: the dump's own log gate and the
// gate a text is decoded under.
constexpr u32 kAddressOnly[2] = {YXTO_A1, YXTO_B1};

// The first slot of the current topic: the previous topic's next free index.
u32 TopicFirst(HriKx_v* ctx) {
  return ctx->Mind && ctx->Mind->Depth > 1 ? (ctx->TopicFrame - 1)->NextFree : 0u;
}

// The operation address of a topic as the reference the converter shows.
ToVy OperationReference(HriKx_v* ctx, u64 dispatch, u32 type) {
  ToVy r{(u32)dispatch, (u32)(dispatch >> 32), {type, Tx_TiJy__JiWx_k}};
  if (!type) r.Brz_NoVy.TiNy_wJy = Hrx2_Tz__ToVy__JyFy_w(ctx, &r);
  return r;
}

}  // namespace

void Sma__HriKx__Yz(HriKx_v* ctx, u32 code) {
  if (!LogOpen() || !ctx) return;
  Rule(ctx, kTildeRule);
  char status[192], phase[128];
  ORV_LOG(ctx, code, "Brain #%d Yz %s BriYz %s", (int)ctx->BrainNumber,
          Phrase(ctx, &kShort, 4, (u32)ctx->Status, status, sizeof status),
          Phrase(ctx, &kShort, 27, (u32)ctx->PhaseSeen, phase, sizeof phase));
  // Names are decoded under gate slot B.3: while the brain holds that slot
  // itself a decode would be a second open of it, so names stay empty then.
  const bool decode = ctx->GateSlots[YXTO_B3] == nullptr;
  for (u32 i = 0; i < YXTO_SLOT_COUNT; ++i) {
    const YxToGate* g = ctx->GateSlots[i];
    if (!g) continue;
    if (i == kAddressOnly[0]) {
      ORV_LOG(ctx, code, "Sma_ChySma @ %p", (const void*)g);
      continue;
    }
    if (i == kAddressOnly[1]) {
      ORV_LOG(ctx, code, "KaSmz_MyDevice YxTo used to get Text in this Fn @ %p", (const void*)g);
      continue;
    }
    u64 ref;
    __builtin_memcpy(&ref, (const u8*)g + 8, 8);
    char name[kName] = "";
    if (decode) RecordName(ctx, g, name, sizeof name);
    ORV_LOG(ctx, code, "%s = %s @ %p ToBrz Tx%X__%d", Hrz0_Yx__GateSlotLabels[i], name, (const void*)g,
            DruVy_Collection(ref), (int)DruVy_Group(ref));
  }
  Rule(ctx, kBlank);
}

void SmaJzSpy(HriKx_v* ctx, u32 index) {
  if (!LogOpen() || !ctx || !ctx->Slots) return;
  const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, index);
  if (!s) return;
  char text[kText];
  ORV_LOG(ctx, HRE5_DUMP_TEK, "[ Kx_%d ] JzSpy_#%d SaVy[ %p ]", (int)ctx->BrainNumber, (int)index, (const void*)s);
  ORV_LOG(ctx, HRE5_DUMP_TEK, "__ToVy_Vx[ %s ]", RawLine(ctx, &s->Reference, "THOT", text, sizeof text));
  ORV_LOG(ctx, HRE5_DUMP_TEK, "__ToVy__Te[ %s ]", Convert(ctx, &kShort, &s->Reference, text, sizeof text));
  Rule(ctx, kBlank);
}

void SmaJzKo(HriKx_v* ctx, const char* label) {
  if (!LogOpen() || !ctx || !(SyKi_Flags() & 0x2) || !ctx->Mind || !ctx->TopicFrame) return;
  const JzNz__Ti_t* topic = ctx->TopicFrame;
  const u32 first = TopicFirst(ctx), next = topic->NextFree == kSlotNone ? 0 : topic->NextFree;
  Rule(ctx, kEqualsRule);
  ORV_LOG(ctx, HRE5_DUMP_ACTIVITY, "BRAIN_MIND_REPORT: %s", label ? label : "");
  const Hrz5_Ki__WzSz_t* plan = ctx->RunningPlan;
  ORV_LOG(ctx, HRE5_DUMP_ACTIVITY, "HriKx_%d [ JzNz_Fo_%u SyYz_%d JiWx_x%X_x%X ]", (int)(u32)ctx->MindReference,
          (u32)ctx->Mind->Depth, (int)(next - first), (int)ctx->Status, plan ? plan->Row : 0u,
          plan ? plan->Column : 0u);
  ORV_LOG(ctx, HRE5_DUMP_OPERATION,
          "JzNz [ JiSx_%d JzSpy[ Fo_%d Ge_%d..%d ] JzTe_%d KoVy[ JzSpy_%p JzTe_%p ] JiWx[ x%X_x%X ]",
          (int)topic->CurrentSlot, (int)(next - first), (int)first, (int)next, (int)topic->DataUsed,
          (const void*)ctx->Slots, (const void*)ctx->DataArea, (u32)(topic->Dispatch >> 32), (u32)topic->Dispatch);
  char text[kText];
  const ToVy operation = OperationReference(ctx, topic->Dispatch, 486);
  ORV_LOG(ctx, HRE5_DUMP_ASSET, "JzNz__Sy_JiWx: %s", Convert(ctx, &kDoubleMedium, &operation, text, sizeof text));
  for (u32 i = 0; i < next; ++i) {
    const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, i);
    if (!s) break;
    const ToVy r = s->Reference;
    Rule(ctx, kDotRule);
    ORV_LOG(ctx, HRE5_DUMP_ACTIVITY, "THOT__JzSpy_#%d/%d", (int)i, (int)next);
    ORV_LOG(ctx, HRE5_DUMP_TEK, "- ToVy__Vx: %s", RawLine(ctx, &r, "ID", text, sizeof text));
    ORV_LOG(ctx, HRE5_DUMP_ASSET, "- ToVy__So: %s", Describe(ctx, &kShort, &r, text, sizeof text));
    ORV_LOG(ctx, HRE5_DUMP_ASSET, "- ToVy__Te: %s", Convert(ctx, &kShort, &r, text, sizeof text));
  }
}

void SmaJiWxFe(HriKx_v* ctx, u32 code, const char* comment) {
  if (!LogOpen() || !ctx || !ctx->TopicFrame) return;
  const JzNz__Ti_t* topic = ctx->TopicFrame;
  ToVy r = OperationReference(ctx, topic->Dispatch, 0);
  char operation[128], text[128];
  Convert(ctx, &kMedium, &r, operation, sizeof operation);
  // The same operation's member 2.7: its text.
  r.Brz_NoVy.KiTo_q = (r.Brz_NoVy.KiTo_q & ~0xFFF00u) | (0x1C2u << 8);
  Convert(ctx, &kMedium, &r, text, sizeof text);
  f32 words[4] = {};
  if (ctx->Mind) __builtin_memcpy(words, ctx->Mind->Words, sizeof words);
  Rule(ctx, kBlank);
  ORV_LOG(ctx, code, "JiWx: %s @ %s JiSx_%d JzNz__JzSpyFo_%d NeWx[ %1.2f %1.2f %1.2f %1.2f ] %s", operation, text,
          (int)topic->CurrentSlot, (int)topic->NextFree, (f64)words[0], (f64)words[1], (f64)words[2], (f64)words[3],
          comment ? comment : "");
}
