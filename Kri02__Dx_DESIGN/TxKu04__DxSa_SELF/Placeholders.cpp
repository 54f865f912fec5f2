// The six placeholder steps of the study build. They have no content of
// their own, but the collections of their ranges are named by fixed
// identifiers elsewhere and every later index check counts them: each
// reserves its range (Reservations.cpp).
#include "TxKu04__DxSa_SELF.h"

// 18 to 83 belong to steps 2, 3 and 4 together: 22 each.
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha02__SuHre(HriKx_v* ctx) { KriChe__DxSa__StandIn(ctx, __func__, 18, 22); }
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha03__SuTy(HriKx_v* ctx) { KriChe__DxSa__StandIn(ctx, __func__, 40, 22); }
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha04__SuWa(HriKx_v* ctx) { KriChe__DxSa__StandIn(ctx, __func__, 62, 22); }
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha06__SuHry(HriKx_v* ctx) { KriChe__DxSa__StandIn(ctx, __func__, 97, 14); }
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha08__NeKy(HriKx_v* ctx) { KriChe__DxSa__StandIn(ctx, __func__, 134, 6); }
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha13__HraSu(HriKx_v* ctx) { KriChe__DxSa__StandIn(ctx, __func__, 155, 27); }

void BriDz__Bug__Upd(void) {}
