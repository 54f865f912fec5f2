// Recognizer stages: a click or a selection only proposes the session's next
// stage, and only once: whatever takes the proposal into the stage clears it.
// Every member announces itself first, so a missing session still leaves a
// line; all changes happen under the session's exclusive gate.
#include "Dumps.h"
#include "HandlerFrame.h"
#include "Handlers.h"

#include <stdio.h>

namespace {

// Announces the member and opens the session; null (gate closed) when it is
// missing or not set up. The caller closes it with Close.
TryNi__Session* Open(HriKx_v* ctx) {
  SmaJiWxFe(ctx, 208, "RECOGNIZER");
  return (TryNi__Session*)JiWx__Row(ctx, YXTO_C3, 1, JIWX_RECOGNIZER_SESSION, 3, 0, sizeof(TryNi__Session), 1);
}

void Close(HriKx_v* ctx) { JiWx__Close(ctx, YXTO_C3, 1); }

u64 Propose(HriKx_v* ctx, u8 stage) {
  if (TryNi__Session* s = Open(ctx)) {
    if (s->NextStage == 0) s->NextStage = stage;
    Close(ctx);
  }
  return 0;
}

}  // namespace

u64 JiWx__TryNi__JaTry__SxDe__Fa(HriKx_v* ctx) {
  TryNi__Session* s = Open(ctx);
  if (!s) return 0;
  if (s->Source != 0 && s->NextStage == 0) s->NextStage = TryNi__ClickStage(s->Stage);
  const u32 stage = s->Stage, next = s->NextStage;
  Close(ctx);
  SmaJiWxFe(ctx, 209, "Recognition Click advances to Next Stage if allowed");
  char line[64];
  snprintf(line, sizeof line, "SxDe__Fa ( Fe_%d Mo_%d )", stage, next);
  SmaJiWxFe(ctx, 209, line);
  return 0;
}

u64 JiWx__TryNi__JaTry__KzDy_Ne(HriKx_v* ctx) {
  if (TryNi__Session* s = Open(ctx)) {
    s->FirstIndex = TryNi__ListStep(s->FirstIndex, s->FirstLength);
    Close(ctx);
  }
  return 0;
}

u64 JiWx__TryNi__JaTry__JoSka__Ne(HriKx_v* ctx) {
  if (TryNi__Session* s = Open(ctx)) {
    s->SecondIndex = TryNi__ListStep(s->SecondIndex, s->SecondLength);
    Close(ctx);
  }
  return 0;
}

u64 JiWx__TryNi__JaTry__JaKro_Zo(HriKx_v* ctx) {
  if (TryNi__Session* s = Open(ctx)) {
    if (s->Stage == 3) s->Taken = s->Offered;
    Close(ctx);
  }
  return 0;
}

u64 JiWx__TryNi__JaTry__Sx_KzDy_Chy(HriKx_v* ctx) { return Propose(ctx, 3); }
u64 JiWx__TryNi__JaTry__Sx_JoSka_Chy(HriKx_v* ctx) { return Propose(ctx, 4); }
u64 JiWx__TryNi__JaTry__Sx_JaKrx_Chy(HriKx_v* ctx) { return Propose(ctx, 6); }
u64 JiWx__TryNi__JaTry__Sx__VaNi_Chy(HriKx_v* ctx) { return Propose(ctx, 5); }
