// The typed fetches: the resolver on a reference of one fixed kind. The type
// id written into each reference is informational; the kind decides the path.
#include "Hrx1_To.h"
#include "ResolveResident.h"
#include "Resolution.h"

using hrx2_tz::Fetch;

// Each function fixes the kind, and all but one the type id too, then hands the reference to Fetch
// and returns its answer, null when resolution fails. Callers pass id before index, while Fetch
// takes index first; both are u32, so the compiler would not notice a swap. Fetching an item
// through its group takes two calls, the first supplying the base index for the second.
void* Jx_Te__JxKz_p(HriKx_v* ctx, u32 id, u32 index, u32 touch) { return Fetch(ctx, index, id, 1, 7, touch); }

void* JxRe_Te__JxKz_p(HriKx_v* ctx, u32 id, u32 g, u32 k, u32 touch) {
  // The group is looked up with touch 0; the caller's touch goes to the item's fetch alone.
  const JxRe__Ti_t* group = (const JxRe__Ti_t*)Fetch(ctx, g, id, JXRE_TYPE, 6, 0);
  if (!group) return nullptr;
  // k counts from the group's first item: with FirstItem 40, k = 3 fetches item 43 of the same id.
  return Fetch(ctx, k + group->FirstItem, id, 1, 7, touch);
}

void* Jx_Te__JxWy_p(HriKx_v* ctx, u32 id, u32 index, u32 touch) { return Fetch(ctx, index, id, JXWY_TYPE, 5, touch); }
void* Jx_Te___JxReTi_p(HriKx_v* ctx, u32 id, u32 index, u32 touch) {
  return Fetch(ctx, index, id, JXRE_TYPE, 6, touch);
}
// The type id comes from the caller here, while the kind stays 9.
void* Hrx1_To__JaKu__Gro_v(HriKx_v* ctx, u32 id, u32 index, u32 type_id, u32 touch) {
  return Fetch(ctx, index, id, type_id, 9, touch);
}
void* Hrx1_To__JiWx_v(HriKx_v* ctx, u32 id, u32 index, u32 touch) { return Fetch(ctx, index, id, 486, 13, touch); }
void* Hrx1_To__JiMo_v(HriKx_v* ctx, u32 id, u32 index, u32 touch) { return Fetch(ctx, index, id, 483, 14, touch); }
void* Hrx1_To__JiTo_v(HriKx_v* ctx, u32 id, u32 index, u32 touch) { return Fetch(ctx, index, id, 167, 15, touch); }
void* Je_wJeDa__p(HriKx_v* ctx, u32 id, u32 index, u32 touch) { return Fetch(ctx, index, id, 489, 17, touch); }
void* Hrx1_To__JoDi_v(HriKx_v* ctx, u32 id, u32 index, u32 touch) { return Fetch(ctx, index, id, 506, 21, touch); }
void* Hrx1_To__JoDz_v(HriKx_v* ctx, u32 id, u32 index, u32 touch) { return Fetch(ctx, index, id, 198, 22, touch); }
void* Hrx1_To__JuKrx_v(HriKx_v* ctx, u32 id, u32 index, u32 touch) { return Fetch(ctx, index, id, 512, 25, touch); }
void* Hrx1_To__JuTu_v(HriKx_v* ctx, u32 id, u32 index, u32 touch) { return Fetch(ctx, index, id, 513, 26, touch); }
void* Hrx1_To__JuKro_v(HriKx_v* ctx, u32 id, u32 index, u32 touch) { return Fetch(ctx, index, id, 1, 27, touch); }
JyNo__Ti_t* Jy_Te__JyNo_p(HriKx_v* ctx, u32 type_id, u32 index, u32 touch) {
  return (JyNo__Ti_t*)Fetch(ctx, index, type_id, 331, 29, touch);
}
// The type id alone designates a type record, so the index is fixed at 0.
JyKo__Ti_t* Jy_Te__JyKo_p(HriKx_v* ctx, u32 type_id, u32 touch) {
  return (JyKo__Ti_t*)Fetch(ctx, 0, type_id, TXKO_ANY_JY, 28, touch);
}
