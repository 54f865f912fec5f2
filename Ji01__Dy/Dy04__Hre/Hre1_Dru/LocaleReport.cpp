#include "Hre1_Dru.h"
#include "Hrz5_Ki.h"

// The locale report belongs to the text group's life cycle, which is not built
// yet; the start-up step only notes that.
void Hre1_Dru__Query(HriKx_v* ctx) { ORV_STUB_ONLY(ctx); }
