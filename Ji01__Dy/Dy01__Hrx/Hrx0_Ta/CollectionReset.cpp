#include <string.h>

#include "CollectionRecord.h"
#include "Hrx0_Ta.h"

// The package skeleton builder makes records as bare items and resets them
// here. A block that holds no elements may still hold memory from an earlier
// life: it goes back to its pool before the descriptor is rebuilt, or the
// chunk would stay taken with nothing pointing at it.

JxKo__Ti_t* KriChe__JxDuKri__ChyNy_ToBrz__ChyYe_KuTi(HriKx_v* ctx, u32 id, const char* short_name,
                                                     const char* title, const char* description, u32 item_type) {
  if (!KriChe__Jx__Fill_Core(ctx, id, short_name, title, description, item_type) &&
      !hrx0_ta::CollectionRecord(ctx, id))
    return nullptr;
  JxKo__Ti_t* c = hrx0_ta::CollectionRecord(ctx, id);
  if (!c) return nullptr;
  const bool groups = c->JxRe_KuTi.ElementSize != 0 || c->JxRe_KuTi.Fo != 0;
  const bool super_groups = c->JxWy_KuTi.ElementSize != 0 || c->JxWy_KuTi.Fo != 0;
  const struct {
    KuTi* block;
    u32 type;
    u8 bits;
  } blocks[] = {
      {&c->JxKz_KuTi, item_type, (u8)(groups ? 0x20 : 0)},
      {&c->JxRe_KuTi, JXRE_TYPE, (u8)(super_groups ? 0x20 : 0)},
      {&c->JxWy_KuTi, JXWY_TYPE, 0},
  };
  for (const auto& b : blocks) {
    if (b.block->Fo != 0) continue;
    KuTi__HrxChx(ctx, b.block);
    memset(b.block, 0, sizeof *b.block);
    b.block->Ta.ElementType = b.type;
    b.block->Ta.LayoutBits = b.bits;
    b.block->Stamp = (id & KiTo__JzGre__Jy_TxKu__ViGe_qk) | KUTI_STAMP_VERSION;
  }
  return c;
}
