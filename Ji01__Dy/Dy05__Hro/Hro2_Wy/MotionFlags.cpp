/*
 * Each setter passes fixed bit masks to Change, which rewrites the body's Flags word in one
 * assignment. Bit 0x1000 is shared by many of the setters, so clearing it affects them all.
 */
#include "Hro2_Wy.h"

// Plain read-modify-write: the callers hold the scene record's gate.
static void Change(Hro2_Wy__MovingBody* body, u16 clear, u16 set) {
  // Clearing comes first, so a bit in both masks ends up set.
  body->Flags = (u16)((body->Flags & ~clear) | set);
}

void Hro2_Wy__JoDz__KriCha_WxHri(Hro2_Wy__MovingBody* b) { Change(b, 0, 0x0001); }
void Hro2_Wy__JoDz__KriChi_WxHri(Hro2_Wy__MovingBody* b) { Change(b, 0, 0x0002); }
void Hro2_Wy__JoDz__KriChy_SpyTru(Hro2_Wy__MovingBody* b) { Change(b, 0x0008, 0x1004); }
void Hro2_Wy__JoDz__KriChy_SpyTry(Hro2_Wy__MovingBody* b) { Change(b, 0x1004, 0x0008); }
void Hro2_Wy__JoDz__KriChy_GeDryPz(Hro2_Wy__MovingBody* b) { Change(b, 0, 0x0010); }
void Hro2_Wy__JoDz__KriChy_KwyDri(Hro2_Wy__MovingBody* b) { Change(b, 0, 0x1020); }
void Hro2_Wy__JoDz__KriChy_KwyWx(Hro2_Wy__MovingBody* b) { Change(b, 0, 0x1040); }
void Hro2_Wy__JoDz__KriChy_WaTre(Hro2_Wy__MovingBody* b) { Change(b, 0, 0x1100); }
void Hro2_Wy__JoDz__KriChy_GwaTre(Hro2_Wy__MovingBody* b) { Change(b, 0, 0x1200); }
void Hro2_Wy__JoDz__KriChy_SaTre(Hro2_Wy__MovingBody* b) { Change(b, 0, 0x1000); }
void Hro2_Wy__JoDz__KriChy_DroFe(Hro2_Wy__MovingBody* b) { Change(b, 0, 0x3000); }

// Clears 0x1000, 0x0040 and 0x0020 but leaves 0x0100, 0x0200 and 0x2000 standing, then zeroes the
// motion vectors.
void Hro2_Wy__JoDz__KriChy_KwySpo(Hro2_Wy__MovingBody* b) {
  Change(b, 0x1060, 0);
  b->Motion1 = b->Motion2 = b->Motion3 = b->TurnImpulse = Hro1_Zz__Vec3{0, 0, 0};
}
