#include "IndexLinks.h"

namespace hrx0_ta {

// Names the block by its owner so a damaged store file can be found.
u32 Broken(const Hrx0_Ta__Cursor* c, const char* routine, const char* what, u32 index) {
  const KuTi* b = c->Block;
  if (SyKi_l.MoDz)
    ORV_LOG(nullptr, 68, "%s: %s %u [ Ta %u KuTi Most %u Fo %u ]", routine, what, index, c->ElementBlock.TxVx,
            b ? b->Most : 0, b ? b->Fo : 0);
  return 0;
}

}  // namespace hrx0_ta
