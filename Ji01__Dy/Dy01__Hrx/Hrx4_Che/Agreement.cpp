// Key agreement: g and p are two random primes from the caller's LCG state
// (the smaller is the generator), x a 31-bit draw. The products of the modular
// power stay in 64 bits because the primes stay below 2^32.
#include "Hro0_Bri.h"
#include "Hro3_Di.h"
#include "Hrx4_Che.h"

namespace {

void NewExponent(Org_Trust__VzChy_t* r) {
  r->X = Hro3_Di_LCG__ChyFa_du(&r->CallerData) & 0x7FFFFFFFu;
  r->Public = Hro__XpowYmodN_du(r->G, r->X, r->P);
}

}  // namespace

ORV_API void Org_Trust__VzChy_Sender(Org_Trust__VzChy_t* r, u64 caller_data) {
  r->CallerData = caller_data;
  const u64 a = Hro__Gen__Prime_Vx_du(&r->CallerData);
  const u64 b = Hro__Gen__Prime_Vx_du(&r->CallerData);
  r->G = a < b ? a : b;
  r->P = a < b ? b : a;
  NewExponent(r);
}

ORV_API void Org_Trust__VzChy_Receiver(Org_Trust__VzChy_t* r, u64 caller_data, u64 g, u64 p) {
  r->CallerData = caller_data;
  r->G = g;
  r->P = p;
  NewExponent(r);
}

ORV_API void Org_Trust__Gen_Keys(Org_Trust__VzChy_t* r) { NewExponent(r); }

ORV_API void Org_Trust__HroChe(Org_Trust__VzChy_t* r, u64 other_public) {
  r->Shared = Hro__XpowYmodN_du(other_public, r->X, r->P);
}
