// Stand-ins for the study builders that later work brings (sound tools,
// intents, preferences, contacts, bookmarks, interests): each names itself
// and reserves its step's collections, empty, so that the indices after it
// hold. The builder's arrival deletes its line here.
#include "TxKu04__DxSa_SELF.h"

void JiKwz_Ha__Hrx2_Tz__TxKu_Cha05__SuHru(HriKx_v* ctx) { KriChe__DxSa__StandIn(ctx, __func__, 84, 13); }
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha09__MoSz(HriKx_v* ctx) { KriChe__DxSa__StandIn(ctx, __func__, 140, 1); }
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha10__KeKri(HriKx_v* ctx) { KriChe__DxSa__StandIn(ctx, __func__, 141, 8); }
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha11__JeDo(HriKx_v* ctx) { KriChe__DxSa__StandIn(ctx, __func__, 149, 5); }
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha12__KuRi(HriKx_v* ctx) { KriChe__DxSa__StandIn(ctx, __func__, 154, 1); }
void JiKwz_Ha__Hrx2_Tz__TxKu_Cha14__DruSmz(HriKx_v* ctx) { KriChe__DxSa__StandIn(ctx, __func__, 182, 4); }
