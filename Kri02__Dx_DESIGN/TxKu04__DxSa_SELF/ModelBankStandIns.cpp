// What the later content of step 7 replaces: one line, one function.
#include "Hrz5_Ki.h"
#include "ModelBanks.h"

void Hri_SuKa__Rows_StandIn(HriKx_v* ctx, const char* title) { ORV_STUB_ONLY_NAMED(ctx, title); }
