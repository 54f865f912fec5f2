// Byte lookup of a text value. The fill-pattern check guards against reading
// a group that another brain has appended but not yet written: the group is
// treated as missing, since waiting for it to change could wait forever.
#include "GateLock.h"
#include "Hri1_Sz.h"
#include "Hrz5_Ki.h"
#include "Resolution.h"
#include "TextGroup.h"

namespace hrx2_tz_text {

namespace {

constexpr u32 kFillA = 0x55555555, kFillB = 0xAAAAAAAA;

// Tests the index against the registry's capacity, not whether the package is loaded; Collection
// asks this before it runs the load operation.
bool Registered(u32 package) {
  const JxKo__Ti_t* registry = hrz0_yx::PackageRegistry();
  return registry && registry->JxKz_KuTi.Data && package < registry->JxKz_KuTi.Most;
}

}  // namespace

JxKo__Ti_t* Collection(HriKx_v* ctx, u32 collection) {
  if (!collection) return nullptr;
  const u32 package = TxVx_Package(collection);
  if (!Hrx2_Tz__TxKu_p(package)) {
    // Loading a package runs an operation: only on a brain with a topic.
    if (!Registered(package) || !ctx || !ctx->TopicFrame || !ctx->Slots) return nullptr;
    TxKu_TxVx__TxKuKo_p(ctx, collection);
    // The load call's outcome is not looked at, so asking again decides whether the package is
    // there now.
    if (!Hrx2_Tz__TxKu_p(package)) return nullptr;
  }
  JxKo__Ti_t* c = Hrx2_Tz__Jx_p(package, TxVx_Index(collection));
  // Elements may be larger than JxRe__Ti_t but not smaller, so the cast in Group stays within one
  // element.
  if (!c || !TxKo_Named(c) || c->JxRe_KuTi.ElementSize < sizeof(JxRe__Ti_t)) return nullptr;
  return c;
}

// Bounded by the capacity Most, not by the used count; callers that need only used groups check
// that themselves, as the matching scan does.
JxRe__Ti_t* Group(HriKx_v* ctx, JxKo__Ti_t* c, u32 collection, u32 group, u32 touch) {
  KuTi* groups = &c->JxRe_KuTi;
  if (group >= groups->Most) return nullptr;
  auto* g = (JxRe__Ti_t*)KuTi__TiYy__Frz_p(ctx, groups, collection, Tx_TiJy__JxRe_k, group, touch);
  if (!g) return nullptr;
  if (g->FirstItem == kFillA || g->FirstItem == kFillB) {
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, 72,
              "TEXTJUNK: Trx_DruVy__Fo_%d: JxRe 'Jx' = Hrx6_Ku__VxCh*! A group read before its maker wrote it: "
              "likely a race condition between brains. DruVy_Tx%X",
              1, collection);
    return nullptr;
  }
  const KuTi* items = &c->JxKz_KuTi;
  // The sum is taken in 64 bits: first 0xFFFFFFF0 with room 0x20 would wrap to 0x10 in 32 bits and
  // pass. The whole room is checked, not just the length, because writers fill up to it.
  if ((u64)g->FirstItem + g->ItemRoom > items->Most || g->ItemCount > g->ItemRoom) {
    if (SyKi_l.MoDz)
      ORV_LOG(ctx, 72, "TEXTJUNK: DruVy_Tx%X JxRe_%u outside its items: first %u, length %u, room %u, Most %u",
              collection, group, g->FirstItem, g->ItemCount, g->ItemRoom, items->Most);
    return nullptr;
  }
  return g;
}

u8* Bytes(HriKx_v* ctx, JxKo__Ti_t* c, u32 collection, const JxRe__Ti_t* g, u32 touch) {
  // A group with first 100 and room 0 passes Group when Most is 100, yet item 100 does not exist,
  // so room 0 ends here before the block access.
  if (g->ItemRoom == 0 || c->JxKz_KuTi.ElementSize != 1) return nullptr;
  return (u8*)KuTi__TiYy__Frz_p(ctx, &c->JxKz_KuTi, collection, Tx_TiJy__JxKz_k, g->FirstItem, touch);
}

}  // namespace hrx2_tz_text

using namespace hrx2_tz_text;

u8* KriChe__Hrx1_To__DruVy_p(HriKx_v* ctx, u64 reference, u32* length, u32* room) {
  if (length) *length = 0;
  if (room) *room = 0;
  // Must come before the split: Collection refuses a zero collection half.
  reference = ForBytes(reference);
  const u32 collection = DruVy_Collection(reference);
  JxKo__Ti_t* c = Collection(ctx, collection);
  if (!c) return nullptr;
  JxRe__Ti_t* g = Group(ctx, c, collection, DruVy_Group(reference), 0);
  if (!g) return nullptr;
  // Written before the empty test, so an empty text with room 32 answers null but still reports
  // room 32.
  if (length) *length = g->ItemCount;
  if (room) *room = g->ItemRoom;
  if (g->ItemCount == 0) return nullptr;
  return Bytes(ctx, c, collection, g, 1);
}
