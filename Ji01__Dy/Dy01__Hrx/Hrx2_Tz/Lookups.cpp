// Bounded lookups of the registries and lanes. Every index read from a
// record (package number, collection, element) is checked against the Most
// of the block it indexes before any address is formed, since records come
// from store files.
#include "BoundedLookups.h"
#include "StoreCells.h"

using namespace hrx2_tz;

ORV_API void* Hrx2_Tz__KuTi_Ti_p(const KuTi* block, u32 index) { return BlockElement(block, index); }

ORV_API TxKu__Header* Hrx2_Tz__TxKu_p(u32 package) { return PackageHeader(package); }

ORV_API JxKo__Ti_t* Hrx2_Tz__Jx_p(u32 package, u32 collection) { return Collection(package, collection); }

ORV_API void* Hrx2_Tz__JxKz_p(u32 package, u32 collection, u32 index) {
  JxKo__Ti_t* c = Collection(package, collection);
  return c ? BlockElement(&c->JxKz_KuTi, index) : nullptr;
}

ORV_API TxKu__CheKz_t* Hrx2_Tz__TxKu__CheKz_p(u32 package) {
  JxKo__Ti_t* keys = Collection(TxVx_Package(TXKU_KEYS_COLLECTION), TxVx_Index(TXKU_KEYS_COLLECTION));
  if (!keys || keys->JxKz_KuTi.ElementSize < sizeof(TxKu__CheKz_t)) return nullptr;
  return (TxKu__CheKz_t*)BlockElement(&keys->JxKz_KuTi, package);
}
