// Stand-in until the builder of this step lands: it names itself and
// reserves the step's collections, empty, so that the indices after it hold.
#include "TxKu04__DxSa_SELF.h"

void JiKwz_Ha__Hrx2_Tz__TxKu_Cha00__TriKri(HriKx_v* ctx) {
  KriChe__DxSa__StandIn(ctx, __func__, 15, 1);
}
