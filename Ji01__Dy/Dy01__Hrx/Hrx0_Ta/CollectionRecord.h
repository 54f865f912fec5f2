// A collection record by identifier, found as references are: its package
// loaded on demand, its block stamped, and a missing one reported by the
// resolver (logged and the fatal stop).
#pragma once

#include "Resolution.h"

namespace hrx0_ta {

inline JxKo__Ti_t* CollectionRecord(HriKx_v* ctx, u32 id) {
  return (JxKo__Ti_t*)TxKu_TxVx__TxKo_p(ctx, Tx_TiJy__JxKo_k, id, 1);
}

}  // namespace hrx0_ta
