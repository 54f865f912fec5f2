// Raw content of a reference member. A split reference keeps its high word in
// a companion member of the same record, named by the companion's field index.
#include "ValueAccess.h"

using namespace hrx1_to;

namespace {
constexpr const char* kSource = "Hrx1_To__JyNo__My";
}  // namespace

void JyNo__Va__My(HriKx_v* ctx, JyKo__Ti_t* type, void*, const JyNo__Ti_t* d, const void* member, u64* out) {
  const u8* p = static_cast<const u8*>(member);
  u64 value;
  switch (JyNo__Width(d->Bits)) {
    case 3: value = Load<u8>(p); break;
    case 4: value = Load<u16>(p); break;
    case 5: value = Load<u32>(p); break;
    case 6:
    case 7: value = Load<u64>(p); break;
    default:
      CodeTodo(ctx, kCodeTodo, __func__, kSource, 705);
      *out = 0;
      return;
  }
  if ((d->Bits & JYNO_FLAG) && type) {
    // The companion is a field of the same type: item (its index + the field
    // group's first item) of the group's collection.
    const u64 group_ref = type->Groups[0];
    const u32 collection = static_cast<u32>(group_ref >> 32);
    const u32* group = static_cast<const u32*>(Jx_Te___JxReTi_p(ctx, collection, static_cast<u32>(group_ref), 0));
    const JyNo__Ti_t* c =
        group ? static_cast<const JyNo__Ti_t*>(Jx_Te__JxKz_p(ctx, collection, group[0] + d->Split.Companion, 0))
              : nullptr;
    if (!c) {
      *out = value;
      return;
    }
    const u8* q = p - (static_cast<i64>(d->Offset) - static_cast<i64>(c->Offset));
    u64 high = 0;
    switch (JyNo__Width(c->Bits)) {
      case 3: high = Load<u8>(q); break;
      case 4: high = Load<u16>(q); break;
      case 5: high = Load<u32>(q); break;
      case 6: high = Load<u32>(q + 4); break;
      default: CodeTodo(ctx, kCodeTodo, __func__, kSource, 742); break;
    }
    value |= high << 32;
  }
  *out = value;
}
