// Stand-ins for the study builders that later work brings (the model
// banks): each names itself and reserves its step's collections, empty, so
// that the indices after it hold. The builder's arrival deletes its line here.
#include "TxKu04__DxSa_SELF.h"

void JiKwz_Ha__Hrx2_Tz__TxKu_Cha07__SuHri(HriKx_v* ctx) { KriChe__DxSa__StandIn(ctx, __func__, 111, 23); }
