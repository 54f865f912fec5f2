#include "TestBrain.h"

namespace orvanta_test {

TestBrain::TestBrain(u32 brain_number, u16 next_free, u16 base)
    : Frames(8), Slots(65536), DataArea(kThinkingSpaceSize) {
  Hri1_Sz__HriKx__Ya(&Ctx, brain_number);
  Ctx.TopicFrame = &Frames[1];
  Ctx.Slots = Slots.data();
  Ctx.DataArea = DataArea.data();
  Frames[0].NextFree = base;
  Frames[1].NextFree = next_free;
}

TestBrain::~TestBrain() { Hri1_Sz__HriKx__Yi(&Ctx); }

}  // namespace orvanta_test
