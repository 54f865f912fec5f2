// Damage met after the open: a block of a store the open accepted whose saved
// bytes fail their check when the block loads on first use (the open checks
// only what it can without loading every block). The load itself fails as
// any load does; what is noted here lets the rest of the run treat the store
// as the open treats a refused one: not written over, set aside, said.
#include <stdio.h>

#include <mutex>

#include "Hrz5_Ki.h"

namespace {

constexpr u32 kNoted = 8;  // packages noted at once: the user's stores are two
constexpr u32 kWhatRoom = 160;
struct Damage {
  u32 Package;
  char What[kWhatRoom];
};
Damage gDamage[kNoted];
u32 gDamageCount = 0;
std::mutex gDamageLock;

[[gnu::tls_model("initial-exec")]] thread_local bool tMet = false;

}  // namespace

void Hrx2_Tz__TxKu__DamageMet(HriKx_v* ctx, u32 package, u32 id, u32 kind, const char* rule) {
  // The user's stores only: they are what the shut-down can set aside and a
  // new start make anew. The system's own packages come with the program.
  if (package != TXKU_STUDY && package != TXKU_ATTIC) return;
  tMet = true;
  {
    std::lock_guard<std::mutex> hold(gDamageLock);
    for (u32 i = 0; i < gDamageCount; ++i)
      if (gDamage[i].Package == package) return;
    if (gDamageCount == kNoted) return;
    Damage& d = gDamage[gDamageCount++];
    d.Package = package;
    snprintf(d.What, sizeof d.What, "Block TxVx_x%X KiTo_x%X Fails Check: %s", id, kind, rule);
  }
  if (SyKi_l.MoDz)
    ORV_LOG(ctx, 85, "Dromelith#%d Block TxVx_x%X KiTo_x%X Fails Check: %s; the store is damaged", (int)package, id,
            kind, rule);
}

bool Hrx2_Tz__TxKu__Damaged(u32 package, char* out, u32 size) {
  std::lock_guard<std::mutex> hold(gDamageLock);
  for (u32 i = 0; i < gDamageCount; ++i)
    if (gDamage[i].Package == package) {
      if (size) snprintf(out, size, "%s", gDamage[i].What);
      return true;
    }
  if (size) out[0] = 0;
  return false;
}

bool Hrx2_Tz__TxKu__DamageMetHere(void) { return tMet; }

void Hrx2_Tz__TxKu__DamageForgetHere(void) { tMet = false; }

void Hrx2_Tz__TxKu__DamageClear(void) {
  std::lock_guard<std::mutex> hold(gDamageLock);
  gDamageCount = 0;
}
