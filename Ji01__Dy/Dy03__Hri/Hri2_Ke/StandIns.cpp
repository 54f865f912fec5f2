// Stand-ins for the steps that write the replies, learnt texts, model
// records and summaries. Each logs once per parse; the offsets the records
// hand on stay as the parse left them.
#include "Hri2_Ke.h"

namespace {

enum : u32 { kReply = 1, kModels = 2, kSummaries = 4, kFixed = 8 };

bool First(u32* logged, u32 bit) {
  const bool first = !(*logged & bit);
  *logged |= bit;
  return first;
}

}  // namespace

void KAL__ReplyLearnt__Cha(HriKx_v* ctx, u32, u32* logged) {
  if (First(logged, kReply)) ORV_STUB_ONLY(ctx);
}
void KAL__Models__Cha(HriKx_v* ctx, u32* logged) {
  if (First(logged, kModels)) ORV_STUB_ONLY(ctx);
}
void KAL__Summaries__Cha(HriKx_v* ctx, u32* logged) {
  if (First(logged, kSummaries)) ORV_STUB_ONLY(ctx);
}
void KAL__FixedElements__Ye(HriKx_v* ctx, u32* logged) {
  if (First(logged, kFixed)) ORV_STUB_ONLY(ctx);
}
