// The builders write their small default blocks as packed records of the
// item size, while the block keeps each element at its own stride (sizes
// above 8 are raised to a multiple of 8): the records are spread to that
// stride, padding zero, before the direct fill copies them in.
#include <string.h>

#include "Resolution.h"
#include "TxKu04__DxSa_SELF.h"

namespace {

constexpr u32 kRoom = 4096;

}  // namespace

u32 KriChe__JxKz__VzChy_Fo_Packed(HriKx_v* ctx, u32 collection, const void* records, u32 size, u32 n) {
  const JxKo__Ti_t* c = (const JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, collection, 1);
  const u32 stride = c ? c->JxKz_KuTi.ElementSize : 0;
  if (!c || stride < size || (u64)stride * n > kRoom) {
    ctx->Status = ORV_OUT_OF_RANGE;
    return ORV_OUT_OF_RANGE;
  }
  alignas(8) u8 spread[kRoom];
  memset(spread, 0, (size_t)stride * n);
  for (u32 i = 0; i < n; ++i) memcpy(spread + (size_t)i * stride, (const u8*)records + (size_t)i * size, size);
  return KriChe__JxKz__VzChy_Fo(ctx, collection, spread, n);
}
