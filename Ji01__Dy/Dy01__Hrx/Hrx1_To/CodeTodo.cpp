// The unfinished-code report of the value code, and the brain it reports for.
#include "RecordStore.h"
#include "ValueAccess.h"

namespace hrx1_to {

// The conversions take no context; their reports name the host brain, the
// first row of the brain table, once the runtime has one.
HriKx_v* HostBrain() {
  const JxKo__Ti_t* brains = SyKi_l.BrainTable;
  if (!brains || !brains->JxKz_KuTi.Data || brains->JxKz_KuTi.Most == 0) return nullptr;
  return (HriKx_v*)brains->JxKz_KuTi.Data;
}

void CodeTodo(HriKx_v* ctx, u32 code, const char* function, const char* source, int line) {
  ORV_FATAL(ctx, code, kSubTodo, "!-CODE TODO-!\n@ JiDru[ C11 ]:\n- Va: %s\n- ToKz: %s\n- Gwx: %d\n", function, source,
            line);
}

}  // namespace hrx1_to
