// Bounded lookups of the registries and lanes. Every index read from a
// record (package number, collection, element) is checked against the Most
// of the block it indexes before any address is formed, since records come
// from store files.
#include "RecordStore.h"
#include "StoreCells.h"

ORV_API void* Hrx2_Tz__KuTi_Ti_p(const KuTi* block, u32 index) {
  if (!block || !block->Data || index >= block->Most || index >= block->HrxKuHi) return nullptr;
  return block->Data + (u64)index * block->ElementSize;
}

ORV_API TxKu__Header* Hrx2_Tz__TxKu_p(u32 package) {
  JxKo__Ti_t* registry = Hrx2_Tz__PackageRegistry();
  if (!registry || registry->JxKz_KuTi.ElementSize < sizeof(TxKu__Header)) return nullptr;
  return (TxKu__Header*)Hrx2_Tz__KuTi_Ti_p(&registry->JxKz_KuTi, package);
}

ORV_API JxKo__Ti_t* Hrx2_Tz__Jx_p(u32 package, u32 collection) {
  TxKu__Header* h = Hrx2_Tz__TxKu_p(package);
  if (!h || h->Collections.ElementSize < sizeof(JxKo__Ti_t)) return nullptr;
  return (JxKo__Ti_t*)Hrx2_Tz__KuTi_Ti_p(&h->Collections, collection);
}

ORV_API void* Hrx2_Tz__JxKz_p(u32 package, u32 collection, u32 index) {
  JxKo__Ti_t* c = Hrx2_Tz__Jx_p(package, collection);
  return c ? Hrx2_Tz__KuTi_Ti_p(&c->JxKz_KuTi, index) : nullptr;
}

ORV_API TxKu__CheKz_t* Hrx2_Tz__TxKu__CheKz_p(u32 package) {
  JxKo__Ti_t* keys = Hrx2_Tz__Jx_p(TxVx_Package(TXKU_KEYS_COLLECTION), TxVx_Index(TXKU_KEYS_COLLECTION));
  if (!keys || keys->JxKz_KuTi.ElementSize < sizeof(TxKu__CheKz_t)) return nullptr;
  return (TxKu__CheKz_t*)Hrx2_Tz__KuTi_Ti_p(&keys->JxKz_KuTi, package);
}
