// Topic frames: a nested topic starts with its parent's state word, so its
// own pushes land after the parent's and relative indices (0xF000 and up)
// count from there. Forgetting a topic is moving the frame pointer back: the
// parent's state word was never changed, so whatever the topic pushed is gone.
#include "Hri1_Sz.h"
#include "Hre7_Me.h"
#include "Hrx5_Ji.h"
#include "Hrz5_Ki.h"

#include <string.h>

namespace {

constexpr u32 kMarkType = 436;
constexpr u32 kSlotReferenceType = 539;
constexpr u16 kConsiderLastFree = 0xFFF5;

u64 StateWord(const JzNz__Ti_t* f) {
  u64 w;
  memcpy(&w, &f->CurrentSlot, sizeof w);
  return w;
}
void SetStateWord(JzNz__Ti_t* f, u64 w) { memcpy(&f->CurrentSlot, &w, sizeof w); }

// The current slot's mark value, or none (status 28 through the convention).
u64* CurrentMark(HriKx_v* ctx) {
  JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot);
  if (Hri1_Sz__JzSpy__Jy_wu(s) != kMarkType) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return nullptr;
  }
  return (u64*)s->Data;
}

}  // namespace

u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChyNzKro(HriKx_v* ctx) {
  ORV_LOG(ctx, 200, "Topic Consider");
  JzKo__Ti_t* mind = ctx->Mind;
  if ((u32)mind->Depth + 1 >= mind->MaxDepth) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_TOPIC_TOO_DEEP);
    return 0;
  }
  mind->Depth++;
  JzNz__Ti_t* parent = ctx->TopicFrame;
  JzNz__Ti_t* topic = ++ctx->TopicFrame;
  SetStateWord(topic, StateWord(parent));
  if (parent->NextFree > kConsiderLastFree) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_STACK_FULL);
    return 0;
  }
  topic->Gate = parent->Gate;
  topic->Dispatch = parent->Dispatch;
  topic->Word = parent->Word;
  return 0;
}

// A walk's item work may push slots; the walk's next step wants the topic as
// it began, which is its parent's state word.
u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__Stz(HriKx_v* ctx) {
  if (ctx->Mind->Depth <= 1) return 0;
  SetStateWord(ctx->TopicFrame, StateWord(ctx->TopicFrame - 1));
  return 0;
}

u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__Mu(HriKx_v* ctx) {
  JzKo__Ti_t* mind = ctx->Mind;
  if (mind->Depth <= 1) return 0;
  ORV_LOG(ctx, 200, "Topic Forget");
  mind->Depth--;
  ctx->TopicFrame--;
  return 0;
}

u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChzYz(HriKx_v* ctx) {
  const u32 status = (u32)ctx->Status;
  const u16 n = Hri1_Sz__JzSpyCha__JzTe__JzSpy_w(ctx, kMarkType, nullptr);
  JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, n);
  if (n == 0 && (u32)ctx->Status != status) return 0;
  if (Hri1_Sz__JzSpy__Jy_wu(s) != kMarkType) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0;
  }
  const u64 w = StateWord(ctx->TopicFrame);
  memcpy(s->Data, &w, sizeof w);
  return (u64)(uintptr_t)s->Data;
}

u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChuYz(HriKx_v* ctx) {
  u64* mark = CurrentMark(ctx);
  if (mark) SetStateWord(ctx->TopicFrame, *mark);
  return 0;
}

u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__ChiYz(HriKx_v* ctx) {
  u64* mark = CurrentMark(ctx);
  if (!mark) return 0;
  SetStateWord(ctx->TopicFrame, *mark);
  ctx->TopicFrame->NextFree--;
  return 0;
}

u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__SmuVx(HriKx_v* ctx) {
  ORV_LOG(ctx, 200, "Topic Priority");
  return 0;
}

u64 JiWx__SyTz3__Hri__Hri1_Sz__JzNz__KeDru_Sma(HriKx_v* ctx) {
  char text[512];
  text[0] = 0;
  const Hre7_Me__TextView view = Hre7_Me__View(0x100005001ull);
  Hre7_Me__DecoderState state{};
  const JzSpy__Ti_t* s = Hri1_Sz__JzSpy_p(ctx, ctx->TopicFrame->CurrentSlot);
  Hre7_Me__Utf8_ChyToVy__Te__Fo_wu(ctx, &view, text, sizeof text, &s->Reference, &state);
  ORV_LOG(ctx, 202, "Topic_Comment:  %s", text);
  return 0;
}

u64 JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My__JyNo(HriKx_v* ctx) {
  JzNz__Ti_t* f = ctx->TopicFrame;
  if (f->NextFree == kSlotNone) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_STACK_FULL);
    return 0;
  }
  const JzSpy__Ti_t* current = Hri1_Sz__JzSpy_p(ctx, f->CurrentSlot);
  if (Hri1_Sz__JzSpy__Jy_wu(current) != kSlotReferenceType || !current->Data) {
    Hrx5_Ji__ErrorVerb(ctx, ORV_SLOT_WRONG_TYPE);
    return 0;
  }
  u16 source;
  memcpy(&source, current->Data, sizeof source);
  Hri1_Sz__JzSpy__ChaCho__JzSpy_w(ctx, source, nullptr);
  ORV_FATAL(ctx, 207, 15, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n",
            "JiWx__SyTz3__Hri__Hri1_Sz__JzSpy__My__JyNo", "Hri1_Sz04__JzSpy02__Chy", 75);
  return 0;
}
