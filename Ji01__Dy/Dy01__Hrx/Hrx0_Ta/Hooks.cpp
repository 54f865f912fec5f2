// The per-kind create and destroy hooks, row = element kind. Most kinds do
// nothing; the record kinds and the JoDz kind have hooks of their own.
#include "Hrx0_Ta.h"

u32 TaTx__ChyYe__Ti__Cha(HriKx_v*, Hrx0_Ta__Cursor*, u32, u32, KuTi*) { return 0; }
u32 TaTx__ChyYe__Ti__Chi(HriKx_v*, Hrx0_Ta__Cursor*, u32, KuTi*) { return 0; }

#define NOTHING_CHA TaTx__ChyYe__Ti__Cha
#define NOTHING_CHI TaTx__ChyYe__Ti__Chi

const TaTx__ChyYe__ChaHook TaTx__ChyYe__ChaTable[32] = {
    NOTHING_CHA, NOTHING_CHA, NOTHING_CHA, NOTHING_CHA,                  // 0-3 Jz
    TaTx__ChyYe__Jx__JxKo__Cha, NOTHING_CHA, NOTHING_CHA, NOTHING_CHA,   // 4-7 Jx
    TaTx__ChyYe__Ja__JaKo__Cha, NOTHING_CHA, NOTHING_CHA, NOTHING_CHA,   // 8-11 Ja
    TaTx__ChyYe__Ji__JiKo__Cha, NOTHING_CHA, NOTHING_CHA, NOTHING_CHA,   // 12-15 Ji
    TaTx__ChyYe__Je__JeKo__Cha, NOTHING_CHA, NOTHING_CHA, NOTHING_CHA,   // 16-19 Je
    TaTx__ChyYe__Jo__JoKo__Cha, NOTHING_CHA, TaTx__ChyYe__Jo__JoDz__Cha, NOTHING_CHA,  // 20-23 Jo
    TaTx__ChyYe__Ju__JuKo__Cha, NOTHING_CHA, NOTHING_CHA, NOTHING_CHA,   // 24-27 Ju
    TaTx__ChyYe__Jy__JyKo__Cha, NOTHING_CHA, NOTHING_CHA, NOTHING_CHA,   // 28-31 Jy
};

const TaTx__ChyYe__ChiHook TaTx__ChyYe__ChiTable[32] = {
    NOTHING_CHI, NOTHING_CHI, NOTHING_CHI, NOTHING_CHI,                  // 0-3 Jz
    TaTx__ChyYe__Jx__JxKo__Chi, NOTHING_CHI, NOTHING_CHI, NOTHING_CHI,   // 4-7 Jx
    TaTx__ChyYe__Ja__JaKo__Chi, NOTHING_CHI, NOTHING_CHI, NOTHING_CHI,   // 8-11 Ja
    TaTx__ChyYe__Ji__JiKo__Chi, NOTHING_CHI, NOTHING_CHI, NOTHING_CHI,   // 12-15 Ji
    TaTx__ChyYe__Je__JeKo__Chi, NOTHING_CHI, NOTHING_CHI, NOTHING_CHI,   // 16-19 Je
    TaTx__ChyYe__Jo__JoKo__Chi, NOTHING_CHI, NOTHING_CHI, NOTHING_CHI,   // 20-23 Jo
    TaTx__ChyYe__Ju__JuKo__Chi, NOTHING_CHI, NOTHING_CHI, NOTHING_CHI,   // 24-27 Ju
    TaTx__ChyYe__Jy__JyKo__Chi, NOTHING_CHI, NOTHING_CHI, NOTHING_CHI,   // 28-31 Jy
};

#undef NOTHING_CHA
#undef NOTHING_CHI

// The item blocks of collections 1-7 hold the lane records, whose layouts
// carry the item kind 7: their hooks are the lane's record kind.
u32 Hrx0_Ta__ChyYe__Jy_wu(const Hrx0_Ta__Cursor* c) {
  const u32 k = KiTo_TiJy(c->ElementBlock.Brz_NoVy.KiTo_q);
  u32 lane = 0;
  if (KiTo_VeJy(k) == 0) lane = KiTo_KyJy(k);
  else if (k == Tx_TiJy__JxKz_k && TxVx_Index(c->ElementBlock.TxVx) < 8) lane = TxVx_Index(c->ElementBlock.TxVx);
  if (lane) return lane * 4;
  return c->Block ? KiTo_TiJy(c->Block->Ta.KindWord) : k;
}
